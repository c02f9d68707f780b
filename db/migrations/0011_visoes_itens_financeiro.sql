-- Views over items, bills of materials, routings, titles, settlements and the
-- account map. Outer joins wherever a reference may be 0 (none).

-- @todos

-- The items with the text of their finality: the item search dialog.
CREATE VIEW CON_ITENS_LISTA AS
SELECT I.ID_ITEM, I.COD_INT_ITEM, I.COD_EXT_ITEM, I.DESCRI_INT_ITEM, I.DESCRI_EXT_ITEM,
       I.ID_FINALIDADE_PROD, F.Finalidade_Produto, I.ID_Unidade, U.Unidade, I.Inativo, I.EXCLUIDO
FROM ITEM I
LEFT JOIN FINALIDADE_PRODUTO F ON F.ID_FINALIDADE_PROD = I.ID_FINALIDADE_PROD
LEFT JOIN UNIDADES U ON U.ID_Unidade = I.ID_Unidade;

-- The steps of the routings with the names of their routing, operation and
-- unit; EXCLUIDO is the step's own.
CREATE VIEW CON_ROTEIRO_OPERACOES AS
SELECT S.ID_ITEM_ROTEIRO_OPERACAO, S.ID_ITEM_ROTEIRO, R.ID_ITEM, R.Roteiro_Nome, S.Sequencia,
       S.ID_OPERACOES, O.Operacao_Nome, S.Valor, S.ID_Unidade, U.Unidade, S.Valor_Min, S.Valor_Max,
       S.Setup, S.PC_Hora, S.OBS, S.Ultima_Etapa, S.EXCLUIDO
FROM ITEM_ROTEIROS_OPERACOES S
LEFT JOIN ITEM_ROTEIROS R ON R.ID_ITEM_ROTEIRO = S.ID_ITEM_ROTEIRO
LEFT JOIN OPERACOES O ON O.ID_OPERACOES = S.ID_OPERACOES
LEFT JOIN UNIDADES U ON U.ID_Unidade = S.ID_Unidade;

-- The bill-of-materials lines of an item, each valued at its component's sale
-- price (VALOR_VENDA, for one unit) and in total; EXCLUIDO is the line's own.
CREATE VIEW CON_ITEM_ESTRUTURA_VALORIZADO AS
SELECT L.ID_ITEM_ESTRUTURA, L.ID_ITEM, L.ID_ITEM_PRODUTO, C.COD_INT_ITEM, C.COD_EXT_ITEM,
       C.DESCRI_INT_ITEM, C.DESCRI_EXT_ITEM, L.Quantidade, L.ID_Unidade, U.Unidade,
       C.VALOR_VENDA, L.Quantidade * C.VALOR_VENDA AS VALOR_TOTAL,
       L.OBS, L.Carac_1, L.Carac_2, L.Carac_3, L.EXCLUIDO
FROM ITEM_ESTRUTURA L
LEFT JOIN ITEM C ON C.ID_ITEM = L.ID_ITEM_PRODUTO
LEFT JOIN UNIDADES U ON U.ID_Unidade = L.ID_Unidade;

-- One row per title with its participant's names and CNPJ, its cost centre's
-- description and its bank's name: the finance list and the cash flow.
CREATE VIEW CON_C_PAGAR_RECEBER AS
SELECT T.ID_C_PAGAR_RECEBER, T.ID_EMPRESA, T.DATA_CADASTRO, T.USUARIO_CADASTRO, T.DATA_ULT_ALT,
       T.HORA_ULT_ALT, T.USUARIO_ULT_ALT, T.OBS, T.EXCLUIDO, T.CANCELADA, T.C_PAGAR, T.C_RECEBER,
       T.ID_ENTIDADE, T.ID_CCusto, T.ID_BANCO, T.ID_NOTA_FISCAL_SAIDA, T.ID_NOTA_FISCAL_ENTRADA,
       T.ID_VALE, T.NotaFiscal, T.Titulo, T.Parcela_Atual, T.Parcelas_Totais, T.Data_Lancamento,
       T.Data_Emissao, T.ID_MOEDA, T.ID_Conta_Contabil, T.ID_Conta_Contabil_Debito, T.MODO_PAGAMENTO,
       T.Valor_Inicial, T.Valor, T.Valor_Desconto, T.Valor_Acrescimo, T.Valor_Final, T.Valor_Saldo,
       T.Valor_Pago, T.Data_Vencimento_Inicial, T.Data_Vencimento, T.Alterado_NFe,
       E.RazaoSocial, E.Fantasia, E.CNPJ, CC.Descricao, B.BANCO
FROM C_PAGAR_RECEBER T
LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE
LEFT JOIN CCUSTO CC ON CC.ID_CCusto = T.ID_CCusto
LEFT JOIN BANCOS B ON B.ID_BANCO = T.ID_BANCO;

-- One row per account-map row with the company's and the participant's names
-- and the account's code and description.
CREATE VIEW CON_PLANO_DE_CONTAS_MAPA AS
SELECT M.ID_MAPA_CONTAS, M.ID_EMPRESA, EE.RazaoSocial AS Empresa, M.ID_ENTIDADE, E.RazaoSocial,
       E.CNPJ, M.ID_PLANO_DE_CONTA, P.Conta_Contabil, P.DESCRICAO, M.Cliente, M.Fornecedor,
       M.Provisao, M.Baixa, M.Credito, M.Debito, M.Desconto, M.Acrescimento, M.EXCLUIDO,
       M.DATA_CADASTRO, M.USUARIO_CADASTRO, M.DATA_ULT_ALT, M.HORA_ULT_ALT, M.USUARIO_ULT_ALT
FROM PLANO_DE_CONTAS_MAPA M
LEFT JOIN EMPRESAS EM ON EM.ID_EMPRESA = M.ID_EMPRESA
LEFT JOIN ENTIDADE EE ON EE.ID_ENTIDADE = EM.ID_ENTIDADE
LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = M.ID_ENTIDADE
LEFT JOIN PLANO_DE_CONTAS P ON P.ID_PLANO_DE_CONTA = M.ID_PLANO_DE_CONTA;

-- One row per settlement with its title's company, kind, flags and numbers,
-- its bank and bank account, and the participant: the cash flow's movements.
-- EXCLUIDO and CANCELADA are the settlement's, the _TITULO ones its title's.
CREATE VIEW CON_C_PAGAR_RECEBER_MOV_FLUXO AS
SELECT M.ID_C_PAGAR_RECEBER_MOV, M.ID_C_PAGAR_RECEBER, T.ID_EMPRESA, M.Data_Baixa, M.Valor_Baixa,
       M.MODO_PAGAMENTO, M.OBS, M.ID_Conta_Contabil, M.ID_Conta_Contabil_Debito,
       M.EXCLUIDO, M.CANCELADA, T.EXCLUIDO AS EXCLUIDO_TITULO, T.CANCELADA AS CANCELADA_TITULO,
       T.C_PAGAR, T.C_RECEBER, T.NotaFiscal, T.Titulo, T.Data_Vencimento,
       M.ID_BANCO, B.BANCO, M.ID_BANCO_CONTA,
       CASE WHEN BC.ID_BANCO_CONTA IS NULL THEN NULL
            ELSE COALESCE(CAST(BC.Agencia AS VARCHAR(30)), '') || '-'
                 || COALESCE(CAST(BC.Agencia_Digito AS VARCHAR(10)), '') || ' '
                 || COALESCE(CAST(BC.Conta AS VARCHAR(30)), '') || '-'
                 || COALESCE(CAST(BC.Conta_Digito AS VARCHAR(10)), '')
       END AS Conta,
       T.ID_ENTIDADE, E.RazaoSocial, E.CNPJ
FROM C_PAGAR_RECEBER_MOV M
INNER JOIN C_PAGAR_RECEBER T ON T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER
LEFT JOIN BANCOS B ON B.ID_BANCO = M.ID_BANCO
LEFT JOIN BANCOS_CONTAS BC ON BC.ID_BANCO_CONTA = M.ID_BANCO_CONTA
LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE;

-- The company's payments of one day: live settlements of live payables. A
-- title flagged both ways counts as a receivable, as in the movement list.
CREATE VIEW CON_C_PAGAR_TOTAL_BAIXAS_DIARIAS AS
SELECT T.ID_EMPRESA, M.Data_Baixa, SUM(M.Valor_Baixa) AS Valor_Total_Baixas_Pagar
FROM C_PAGAR_RECEBER_MOV M
INNER JOIN C_PAGAR_RECEBER T ON T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER
WHERE M.EXCLUIDO = 0 AND M.CANCELADA = 0 AND T.EXCLUIDO = 0 AND T.CANCELADA = 0
  AND T.C_PAGAR = 1 AND T.C_RECEBER = 0 AND M.Data_Baixa IS NOT NULL
GROUP BY T.ID_EMPRESA, M.Data_Baixa;
