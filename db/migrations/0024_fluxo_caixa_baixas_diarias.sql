-- The cash flow's daily settlement totals count exactly the settlements its
-- movement list counts: live and uncancelled settlements of live, uncancelled
-- titles; a title flagged both ways is a receivable. The grid's "Total
-- Recebido" and "Total Pago" of a day then equal the day panel's totals.
DROP VIEW CON_C_RECEBER_TOTAL_BAIXAS_DIARIAS;
DROP VIEW CON_C_PAGAR_TOTAL_BAIXAS_DIARIAS;

CREATE VIEW CON_C_RECEBER_TOTAL_BAIXAS_DIARIAS AS
SELECT T.ID_EMPRESA, M.Data_Baixa, SUM(M.Valor_Baixa) AS Valor_Total_Baixas_Receber
FROM C_PAGAR_RECEBER_MOV M
INNER JOIN C_PAGAR_RECEBER T ON T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER
WHERE M.EXCLUIDO = 0 AND M.CANCELADA = 0 AND T.EXCLUIDO = 0 AND T.CANCELADA = 0
  AND T.C_RECEBER <> 0 AND M.Data_Baixa IS NOT NULL
GROUP BY T.ID_EMPRESA, M.Data_Baixa;

CREATE VIEW CON_C_PAGAR_TOTAL_BAIXAS_DIARIAS AS
SELECT T.ID_EMPRESA, M.Data_Baixa, SUM(M.Valor_Baixa) AS Valor_Total_Baixas_Pagar
FROM C_PAGAR_RECEBER_MOV M
INNER JOIN C_PAGAR_RECEBER T ON T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER
WHERE M.EXCLUIDO = 0 AND M.CANCELADA = 0 AND T.EXCLUIDO = 0 AND T.CANCELADA = 0
  AND T.C_PAGAR <> 0 AND T.C_RECEBER = 0 AND M.Data_Baixa IS NOT NULL
GROUP BY T.ID_EMPRESA, M.Data_Baixa;
