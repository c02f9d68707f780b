-- Views of the registers, the stock and the management reports.

-- @todos
-- Every CFOP with the codes of its origin, its four CSTs and its counterpart
-- CFOP (NULL where the row points at none).
CREATE VIEW CON_CFOP AS
SELECT C.ID_CFOP, C.CFOP, C.Descricao, C.ID_ORIGEM, C.ID_CST_ICMS, C.ID_CST_IPI, C.ID_CST_PIS,
       C.ID_CST_COFINS, C.ID_CELI, C.ID_CFOP_CONTRAPARTIDA, C.Gera_Receita, C.ST,
       C.Aliq_ICMS, C.Impor_ICMS, C.Aliq_IPI, C.Impor_IPI, C.Aliq_PIS, C.Impor_PIS,
       C.Aliq_COFINS, C.Impor_COFINS, C.Aliq_Reducao_BC_ICMS, C.EXCLUIDO,
       O.COD_ORIGEM, CI.COD_CST_ICMS, CIPI.COD_CST_IPI, CPIS.COD_CST_PIS, CCOF.COD_CST_COFINS,
       CP.CFOP AS ContraPartida
FROM CFOP C
LEFT JOIN ORIGEM O ON O.ID_ORIGEM = C.ID_ORIGEM
LEFT JOIN CST_ICMS CI ON CI.ID_CST_ICMS = C.ID_CST_ICMS
LEFT JOIN CST_IPI CIPI ON CIPI.ID_CST_IPI = C.ID_CST_IPI
LEFT JOIN CST_PIS CPIS ON CPIS.ID_CST_PIS = C.ID_CST_PIS
LEFT JOIN CST_COFINS CCOF ON CCOF.ID_CST_COFINS = C.ID_CST_COFINS
LEFT JOIN CFOP CP ON CP.ID_CFOP = C.ID_CFOP_CONTRAPARTIDA;

-- Live customers with how many live quotes they received (QuantOrc, 0 for
-- none) and the date of the latest one (Data_Ult_Orcamento, NULL for none),
-- over all companies.
CREATE VIEW CON_ORCAMENTOS_ENTIDADES_ULTIMO AS
SELECT E.ID_ENTIDADE, E.RazaoSocial, E.Fantasia, E.CNPJ, E.Telefone, E.Email,
       COUNT(O.ID_ORCAMENTO) AS QuantOrc, MAX(O.DATA_CADASTRO) AS Data_Ult_Orcamento
FROM ENTIDADE E
LEFT JOIN ORCAMENTO O ON O.ID_ENTIDADE = E.ID_ENTIDADE AND O.EXCLUIDO = 0
WHERE E.Tipo_Cliente = 1 AND E.EXCLUIDO = 0
GROUP BY E.ID_ENTIDADE, E.RazaoSocial, E.Fantasia, E.CNPJ, E.Telefone, E.Email;

-- What the open sales orders still need: one row per live item of a live,
-- not cancelled, not closed order that still has a quantity to deliver
-- (Saldo_Entregar), times each live line of the product's bill of materials
-- (Necessidade = Saldo_Entregar x the line's quantity). A product without a
-- bill of materials gives one row with the component columns NULL. Missing
-- quantities count as 0.
CREATE VIEW CON_PEDIDO_VENDA_ITENS_ESTRUTURA AS
SELECT PV.ID_PEDIDO_VENDA, PV.ID_EMPRESA, PV.ID_ENTIDADE, EN.RazaoSocial, PV.Data_Pedido,
       PVI.ID_PEDIDO_VENDA_ITEM, PVI.NUM_ITEM, PVI.ID_ITEM, I.COD_INT_ITEM, I.DESCRI_INT_ITEM,
       I.COD_EXT_ITEM, I.DESCRI_EXT_ITEM, PVI.Prazo_Entrega,
       COALESCE(PVI.Quantidade, 0) AS Quantidade,
       COALESCE(PVI.Quantidade_Entregue, 0) AS Quantidade_Entregue,
       COALESCE(PVI.Baixado_Manualmente, 0) AS Baixado_Manualmente,
       COALESCE(PVI.Quantidade, 0) - COALESCE(PVI.Quantidade_Entregue, 0)
         - COALESCE(PVI.Baixado_Manualmente, 0) AS Saldo_Entregar,
       IE.ID_ITEM_ESTRUTURA, IE.ID_ITEM_PRODUTO, C.COD_INT_ITEM AS COD_INT_ITEM_PRODUTO,
       C.DESCRI_INT_ITEM AS DESCRI_INT_ITEM_PRODUTO, C.DESCRI_EXT_ITEM AS DESCRI_EXT_ITEM_PRODUTO,
       U.Unidade AS Unidade_Produto, IE.Quantidade AS Quantidade_Estrutura,
       (COALESCE(PVI.Quantidade, 0) - COALESCE(PVI.Quantidade_Entregue, 0)
         - COALESCE(PVI.Baixado_Manualmente, 0)) * COALESCE(IE.Quantidade, 0) AS Necessidade
FROM PEDIDO_VENDA_ITENS PVI
INNER JOIN PEDIDO_VENDA PV ON PV.ID_PEDIDO_VENDA = PVI.ID_PEDIDO_VENDA
LEFT JOIN ENTIDADE EN ON EN.ID_ENTIDADE = PV.ID_ENTIDADE
LEFT JOIN ITEM I ON I.ID_ITEM = PVI.ID_ITEM
LEFT JOIN ITEM_ESTRUTURA IE ON IE.ID_ITEM = PVI.ID_ITEM AND IE.EXCLUIDO = 0
LEFT JOIN ITEM C ON C.ID_ITEM = IE.ID_ITEM_PRODUTO
LEFT JOIN UNIDADES U ON U.ID_Unidade = IE.ID_Unidade
WHERE PVI.EXCLUIDO = 0 AND PV.EXCLUIDO = 0 AND PV.CANCELADO = 0 AND PV.ENCERRADO = 0
  AND COALESCE(PVI.Quantidade, 0) - COALESCE(PVI.Quantidade_Entregue, 0)
      - COALESCE(PVI.Baixado_Manualmente, 0) > 0;
