-- Views of sales orders and outgoing invoices. Names come through outer joins,
-- so a row whose customer, product or code is missing (0) is still listed.

-- @todos
-- Sales orders with the names of their customer, payment terms and carrier.
CREATE VIEW CON_PEDIDO_VENDA AS
SELECT P.ID_PEDIDO_VENDA, P.ID_EMPRESA, P.ID_ENTIDADE, P.ID_FORMA_PGTO, P.ID_ENTIDADE_TRANSP,
       P.Data_Pedido, P.Tipo_Frete,
       P.Valor_Total_Pedido, P.Valor_Total_Faturado, P.Valor_Total_Saldo,
       P.CANCELADO, P.ENCERRADO, P.EXCLUIDO,
       C.RazaoSocial AS Cliente, C.Fantasia, C.CNPJ,
       F.Descricao AS FormaPgto,
       T.RazaoSocial AS Transportadora,
       P.DATA_CADASTRO, P.USUARIO_CADASTRO, P.DATA_ULT_ALT, P.HORA_ULT_ALT, P.USUARIO_ULT_ALT
FROM PEDIDO_VENDA P
LEFT JOIN ENTIDADE C ON C.ID_ENTIDADE = P.ID_ENTIDADE
LEFT JOIN FORMA_PGTO F ON F.ID_FORMA_PGTO = P.ID_FORMA_PGTO
LEFT JOIN ENTIDADE T ON T.ID_ENTIDADE = P.ID_ENTIDADE_TRANSP;

-- Sales-order items with their product, unit, order, customer and company
-- (RazaoSocial is the company's name, RazaoSocialCliente the customer's).
CREATE VIEW CON_PEDIDO_VENDA_ITENS AS
SELECT I.ID_PEDIDO_VENDA_ITEM, I.ID_PEDIDO_VENDA, I.NUM_ITEM, I.ID_ITEM, I.ID_Unidade, I.ID_NCM,
       I.ID_LISTA_PRECO, I.Quantidade, I.Quantidade_Entregue, I.Baixado_Manualmente,
       I.Valor_Unitario, I.Valor_SubTotal, I.Valor_Frete, I.Valor_Seguro, I.Valor_Outras,
       I.ALIQ_ICMS, I.ALIQ_IPI, I.Prazo_Entrega, I.Pedido_Cliente, I.N_Item_Pedido_Cliente,
       I.Contrato, I.OBS, I.ID_ENTIDADE_VENDEDOR, I.Percentual_Rep, I.ID_RASTREIO,
       I.Destinada_Producao, I.Adicionado_PCP, I.ID_PCP, I.Ocultar_PCP, I.EXCLUIDO,
       IT.COD_INT_ITEM, IT.COD_EXT_ITEM, IT.DESCRI_INT_ITEM, IT.DESCRI_EXT_ITEM,
       U.Unidade,
       P.ID_EMPRESA, P.ID_ENTIDADE, P.Data_Pedido,
       C.RazaoSocial AS RazaoSocialCliente,
       EE.RazaoSocial AS RazaoSocial,
       I.DATA_CADASTRO, I.USUARIO_CADASTRO, I.DATA_ULT_ALT, I.HORA_ULT_ALT, I.USUARIO_ULT_ALT
FROM PEDIDO_VENDA_ITENS I
LEFT JOIN PEDIDO_VENDA P ON P.ID_PEDIDO_VENDA = I.ID_PEDIDO_VENDA
LEFT JOIN ITEM IT ON IT.ID_ITEM = I.ID_ITEM
LEFT JOIN UNIDADES U ON U.ID_Unidade = I.ID_Unidade
LEFT JOIN ENTIDADE C ON C.ID_ENTIDADE = P.ID_ENTIDADE
LEFT JOIN EMPRESAS EM ON EM.ID_EMPRESA = P.ID_EMPRESA
LEFT JOIN ENTIDADE EE ON EE.ID_ENTIDADE = EM.ID_ENTIDADE;

-- Orders that still have something to deliver: one row per order with at
-- least one live item whose Quantidade exceeds Quantidade_Entregue +
-- Baixado_Manualmente. Quantities carry four decimals, so a remainder below
-- half of the last one is nothing left. Cancelled and closed orders are out.
CREATE VIEW CON_PEDIDO_VENDA_SALDO AS
SELECT P.ID_PEDIDO_VENDA, P.ID_EMPRESA, P.ID_ENTIDADE, P.Data_Pedido, P.EXCLUIDO
FROM PEDIDO_VENDA P
WHERE P.CANCELADO = 0 AND P.ENCERRADO = 0
  AND EXISTS (SELECT 1 FROM PEDIDO_VENDA_ITENS I
              WHERE I.ID_PEDIDO_VENDA = P.ID_PEDIDO_VENDA AND I.EXCLUIDO = 0
                AND COALESCE(I.Quantidade, 0)
                    - (COALESCE(I.Quantidade_Entregue, 0) + COALESCE(I.Baixado_Manualmente, 0)) > 0.00005);

-- Outgoing invoice items with the codes the item list shows: internal product
-- code, NCM, CFOP and unit.
CREATE VIEW CON_NF_SAIDA_ITENS AS
SELECT NI.*,
       IT.COD_INT_ITEM, IT.COD_EXT_ITEM, IT.DESCRI_EXT_ITEM,
       N.NCM, C.CFOP, U.Unidade
FROM NOTA_FISCAL_SAIDA_ITENS NI
LEFT JOIN ITEM IT ON IT.ID_ITEM = NI.ID_ITEM
LEFT JOIN NCM N ON N.ID_NCM = NI.ID_NCM
LEFT JOIN CFOP C ON C.ID_CFOP = NI.ID_CFOP
LEFT JOIN UNIDADES U ON U.ID_Unidade = NI.ID_Unidade;

-- Issued invoices: one row per invoice with its customer and the number of
-- its live items; cancelled invoices are included (CANCELADA tells them).
CREATE VIEW CON_NF_SAIDA_DASHBOARD AS
SELECT NF.ID_NOTA_FISCAL_SAIDA, NF.ID_EMPRESA, NF.EXCLUIDO, NF.CANCELADA, NF.DEVOLUCAO,
       NF.NUMERO_NFe, NF.SERIE, NF.DATA_EMISSAO, NF.DATA_SAIDA,
       NF.ID_ENTIDADE_CLIENTE, E.RazaoSocial, E.Fantasia, E.CNPJ,
       NF.DESTINO_OPERACAO, NF.NATUREZA_OPERACAO, NF.FINALIDADE_EMISSAO,
       (SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_ITENS I
        WHERE I.ID_NOTA_FISCAL_SAIDA = NF.ID_NOTA_FISCAL_SAIDA AND I.EXCLUIDO = 0) AS Qtde_Itens,
       NF.TT_VALOR_PRODUTOS, NF.TT_VALOR_NOTA, NF.TT_VALOR_FATURA, NF.ChaveXML
FROM NOTA_FISCAL_SAIDA NF
LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_CLIENTE;
