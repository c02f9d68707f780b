-- Views of goods receipt and stock, cash flow, production, maintenance and
-- traceability, and of the EFD export.

-- @todos

-- Received supplier invoices with their supplier's name and CNPJ; an invoice
-- whose supplier is missing still shows.
CREATE VIEW CON_NOTA_FISCAL_ENTRADA AS
SELECT N.ID_NOTA_FISCAL_ENTRADA, N.ID_EMPRESA, N.ID_ENTIDADE, E.RazaoSocial, E.Fantasia, E.CNPJ,
       N.NUMERO_NFe, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO, N.ID_FORMA_PGTO, N.CHAVE_NFE,
       N.TT_VALOR_PRODUTOS, N.TT_VALOR_NOTA, N.TT_VALOR_FATURA, N.EXCLUIDO
FROM NOTA_FISCAL_ENTRADA N
LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE;

-- Each item's balance in each warehouse, with the warehouse's name and
-- reserve flag and the item's description and stock figures. EXCLUIDO is set
-- when the balance row, its warehouse or its item is deleted, so the stock
-- screens show no balance of a deleted warehouse or item.
CREATE VIEW CON_ESTOQUE_DEPOSITO_PROD AS
SELECT P.ID_ESTOQUE_DEPOSITO_PROD, P.ID_ITEM, P.ID_ESTOQUE_DEPOSITO, P.QUANTIDADE,
       D.Nome_Deposito, D.Reserva_Estoque, I.COD_EXT_ITEM, I.DESCRI_EXT_ITEM,
       I.Estoque_Atual, I.Estoque_Reservado,
       CASE WHEN P.EXCLUIDO <> 0 OR D.EXCLUIDO <> 0 OR I.EXCLUIDO <> 0 THEN 1 ELSE 0 END AS EXCLUIDO
FROM ESTOQUE_DEPOSITOS_PROD P
INNER JOIN ESTOQUE_DEPOSITOS D ON D.ID_ESTOQUE_DEPOSITO = P.ID_ESTOQUE_DEPOSITO
INNER JOIN ITEM I ON I.ID_ITEM = P.ID_ITEM;

-- Open balance of the company's receivables falling due on each day: live,
-- uncancelled titles with something still to receive. A title flagged both
-- ways counts as a receivable, as the cash flow's movement does.
CREATE VIEW CON_C_RECEBER_PROVISAO_DIARIA AS
SELECT T.ID_EMPRESA, T.Data_Vencimento, SUM(T.Valor_Saldo) AS Saldo_Receber_Provisao
FROM C_PAGAR_RECEBER T
WHERE T.C_RECEBER <> 0 AND T.EXCLUIDO = 0 AND T.CANCELADA = 0 AND T.Valor_Saldo > 0
GROUP BY T.ID_EMPRESA, T.Data_Vencimento;

-- Open balance of the company's payables falling due on each day, by the
-- same rule as the receivables above.
CREATE VIEW CON_C_PAGAR_PROVISAO_DIARIA AS
SELECT T.ID_EMPRESA, T.Data_Vencimento, SUM(T.Valor_Saldo) AS Saldo_Pagar_Provisao
FROM C_PAGAR_RECEBER T
WHERE T.C_PAGAR <> 0 AND T.C_RECEBER = 0 AND T.EXCLUIDO = 0 AND T.CANCELADA = 0 AND T.Valor_Saldo > 0
GROUP BY T.ID_EMPRESA, T.Data_Vencimento;

-- Total the company received on each day: live settlements of live,
-- uncancelled receivables, the same settlements the cash flow's movement
-- list counts as receipts.
CREATE VIEW CON_C_RECEBER_TOTAL_BAIXAS_DIARIAS AS
SELECT T.ID_EMPRESA, M.Data_Baixa, SUM(M.Valor_Baixa) AS Valor_Total_Baixas_Receber
FROM C_PAGAR_RECEBER_MOV M
INNER JOIN C_PAGAR_RECEBER T ON T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER
WHERE M.EXCLUIDO = 0 AND T.EXCLUIDO = 0 AND T.CANCELADA = 0 AND T.C_RECEBER <> 0
GROUP BY T.ID_EMPRESA, M.Data_Baixa;

-- Production-planning entries with their item's code and description.
CREATE VIEW CON_PCP AS
SELECT P.ID_PCP, P.ID_PEDIDO_VENDA_ITEM, P.ID_PEDIDO_VENDA, P.NUM_ITEM, P.ID_ITEM,
       I.COD_EXT_ITEM, I.DESCRI_EXT_ITEM, P.Quantidade, P.Prazo_Entrega, P.OP_Gerada, P.Numero_OP,
       P.EXCLUIDO
FROM PCP P
LEFT JOIN ITEM I ON I.ID_ITEM = P.ID_ITEM;

-- The last price paid for each item: the unit price on its line of the most
-- recently received live supplier invoice (by receipt date, else issue date;
-- the newest line on a tie). An item never bought has no row.
CREATE VIEW CON_NOTA_FISCAL_ENTRADA_ULT_PRECO AS
SELECT U.ID_ITEM, U.VALOR_UNITARIO, U.ID_NOTA_FISCAL_ENTRADA, U.ID_NOTA_FISCAL_ENTRADA_ITEM,
       U.ID_EMPRESA, U.ID_ENTIDADE, U.DATA_COMPRA
FROM (
  SELECT IT.ID_ITEM, IT.VALOR_UNITARIO, IT.ID_NOTA_FISCAL_ENTRADA, IT.ID_NOTA_FISCAL_ENTRADA_ITEM,
         N.ID_EMPRESA, N.ID_ENTIDADE, COALESCE(N.DATA_ENTRADA, N.DATA_EMISSAO) AS DATA_COMPRA,
         ROW_NUMBER() OVER (
           PARTITION BY IT.ID_ITEM
           ORDER BY CASE WHEN COALESCE(N.DATA_ENTRADA, N.DATA_EMISSAO) IS NULL THEN 0 ELSE 1 END DESC,
                    COALESCE(N.DATA_ENTRADA, N.DATA_EMISSAO) DESC,
                    IT.ID_NOTA_FISCAL_ENTRADA_ITEM DESC) AS POSICAO
  FROM NOTA_FISCAL_ENTRADA_ITENS IT
  INNER JOIN NOTA_FISCAL_ENTRADA N ON N.ID_NOTA_FISCAL_ENTRADA = IT.ID_NOTA_FISCAL_ENTRADA
  WHERE IT.EXCLUIDO = 0 AND N.EXCLUIDO = 0 AND IT.ID_ITEM > 0 AND IT.VALOR_UNITARIO IS NOT NULL
) U
WHERE U.POSICAO = 1;

-- Maintenance records of items with the item's code and description and the
-- participant's name; a record without participant or item still shows.
CREATE VIEW CON_RASTREABILIDADE_MANUTENCAO AS
SELECT R.ID_MANUTENCAO, R.ID_EMPRESA, R.ID_ITEM, R.ID_ENTIDADE, R.Data_Manutencao, R.EXCLUIDO,
       I.COD_EXT_ITEM, I.DESCRI_EXT_ITEM, E.RazaoSocial
FROM R_MANUTENCAO R
LEFT JOIN ITEM I ON I.ID_ITEM = R.ID_ITEM
LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE;

-- One row per tracking movement, with its tracking code. A movement names
-- order headers only, so the order-item columns are always empty: joining
-- the order lines would repeat the movement once per line.
CREATE VIEW CON_RASTREIO_MOVIMENTOS AS
SELECT M.ID_RASTREIO_MOVIMENTO, M.ID_RASTREIO, R.DESCRICAO_RASTREIO,
       M.ID_PEDIDO_COMPRA, CAST(NULL AS BIGINT) AS ID_PEDIDO_COMPRA_ITEM,
       CAST(NULL AS INTEGER) AS N_Item_Ped_Compra,
       M.ID_PEDIDO_VENDA, CAST(NULL AS BIGINT) AS ID_PEDIDO_VENDA_ITEM,
       CAST(NULL AS INTEGER) AS N_Item_Ped_Venda,
       M.INVOICE, M.DATA_INVOICE, M.VALOR_INVOICE, M.DATA_PREVISAO_CHEGADA, M.EXCLUIDO
FROM RASTREIO_MOVIMENTOS M
LEFT JOIN RASTREIO R ON R.ID_RASTREIO = M.ID_RASTREIO;

-- Each company of the installation with the business data of the
-- participant that names it.
CREATE VIEW CON_EMPRESA_ENTIDADE AS
SELECT EM.ID_EMPRESA AS ID_EMPRESA_EMPRESA, EM.ID_ENTIDADE, E.RazaoSocial, E.Fantasia, E.CNPJ,
       E.IE, E.Inscr_Municipal, E.Inscr_Suframa, E.Telefone, E.Fax, E.Email, EM.EXCLUIDO
FROM EMPRESAS EM
LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = EM.ID_ENTIDADE;

-- The outgoing invoices that the EFD export books: live and not cancelled
-- (a cancelled NF-e booked as a regular document would overstate the taxes),
-- with the customer's CNPJ as the participant code.
CREATE VIEW CON_EFD_C100 AS
SELECT N.ID_NOTA_FISCAL_SAIDA, N.ID_EMPRESA, N.ID_ENTIDADE_CLIENTE, N.DATA_EMISSAO, N.DATA_SAIDA,
       N.NUMERO_NFe, N.SERIE, N.MODELO, N.ChaveXML, N.TIPO_OPERACAO, N.TIPO_PAGAMENTO,
       N.MODALIDADE_FRETE, C.CNPJ, N.TT_VALOR_NOTA, N.TT_VALOR_DESCONTO,
       N.TT_VALOR_ICMS_Deson AS VALOR_ICMS_DESON, N.TT_VALOR_PRODUTOS, N.TT_VALOR_FRETE,
       N.TT_VALOR_SEGURO, N.TT_OUTRAS, N.TT_BC_ICMS, N.TT_VALOR_ICMS, N.TT_BC_ICMS_ST,
       N.TT_VALOR_ICMS_ST, N.TT_VALOR_IPI, N.TT_VALOR_PIS, N.TT_VALOR_COFINS
FROM NOTA_FISCAL_SAIDA N
LEFT JOIN ENTIDADE C ON C.ID_ENTIDADE = N.ID_ENTIDADE_CLIENTE
WHERE N.EXCLUIDO = 0 AND N.CANCELADA = 0;

-- The live items of the invoices above for the EFD export, with the fiscal
-- codes as their display texts (code first) and the unit's abbreviation.
-- ID_NOTA_FISCAL_SAIDA_ITEM gives the items a stable order within the invoice;
-- ID_UNIDADE is empty when the line names no registered unit.
CREATE VIEW CON_EFD_C170 AS
SELECT IT.ID_NOTA_FISCAL_SAIDA_ITEM, IT.ID_NOTA_FISCAL_SAIDA, N.DATA_EMISSAO, N.ID_EMPRESA,
       U.ID_Unidade AS ID_UNIDADE, IT.ID_ITEM,
       COALESCE(I.DESCRI_EXT_ITEM, IT.DESCRI_ITEM) AS DESCRI_EXT_ITEM,
       IT.QUANTIDADE, U.Unidade AS UNIDADE, IT.VALOR_SUBTOTAL, IT.VALOR_DESCONTO,
       O.ORIGEM, CI.CST_ICMS, CF.CFOP,
       IT.VALOR_BC_ICMS, IT.ALIQ_ICMS, IT.VALOR_ICMS,
       IT.VALOR_BC_ICMS_ST, IT.ALIQ_ICMS_ST, IT.VALOR_ICMS_ST,
       CIP.CST_IPI, CE.COD, IT.VALOR_BC_IPI, IT.ALIQ_IPI, IT.VALOR_IPI,
       CP.CST_PIS, IT.VALOR_BC_PIS, IT.ALIQ_PIS, IT.QUANT_BC_PROD_PIS, IT.VALOR_ALIQ_PIS, IT.VALOR_PIS,
       CC.CST_COFINS, IT.VALOR_BC_COFINS, IT.ALIQ_COFINS, IT.QUANT_BC_PROD_COFINS,
       IT.VALOR_ALIQ_COFINS, IT.VALOR_COFINS
FROM NOTA_FISCAL_SAIDA_ITENS IT
INNER JOIN NOTA_FISCAL_SAIDA N ON N.ID_NOTA_FISCAL_SAIDA = IT.ID_NOTA_FISCAL_SAIDA
LEFT JOIN ITEM I ON I.ID_ITEM = IT.ID_ITEM
LEFT JOIN UNIDADES U ON U.ID_Unidade = IT.ID_Unidade
LEFT JOIN ORIGEM O ON O.ID_ORIGEM = IT.ID_ORIGEM
LEFT JOIN CST_ICMS CI ON CI.ID_CST_ICMS = IT.ID_CST_ICMS
LEFT JOIN CFOP CF ON CF.ID_CFOP = IT.ID_CFOP
LEFT JOIN CST_IPI CIP ON CIP.ID_CST_IPI = IT.ID_CST_IPI
LEFT JOIN CELI CE ON CE.ID_CELI = IT.ID_CELI
LEFT JOIN CST_PIS CP ON CP.ID_CST_PIS = IT.ID_CST_PIS
LEFT JOIN CST_COFINS CC ON CC.ID_CST_COFINS = IT.ID_CST_COFINS
WHERE IT.EXCLUIDO = 0 AND N.EXCLUIDO = 0 AND N.CANCELADA = 0;

-- Live items with their unit abbreviation and NCM code, for the item pass
-- of the EFD export.
CREATE VIEW CON_EFD_0200 AS
SELECT I.ID_ITEM, I.COD_EXT_ITEM, I.DESCRI_EXT_ITEM, U.Unidade, NC.NCM
FROM ITEM I
LEFT JOIN UNIDADES U ON U.ID_Unidade = I.ID_Unidade
LEFT JOIN NCM NC ON NC.ID_NCM = I.ID_NCM
WHERE I.EXCLUIDO = 0;
