-- The invoice screen moves over the company's outgoing invoices with the
-- highest numbers first, those without a number last. SQLite reads that order
-- straight from the unique index of company and number (its NULLs sort
-- lowest, so a descending walk leaves them last, then by key). PostgreSQL
-- sorts NULLs highest: the unique index gives the numbers without one first,
-- so it read and sorted every invoice of the company (a parallel scan of the
-- whole table) to take the 250 it shows. This index is that order itself.
-- @postgres
CREATE INDEX IX_NOTA_FISCAL_SAIDA_NAVEGACAO ON NOTA_FISCAL_SAIDA (ID_EMPRESA, NUMERO_NFe DESC NULLS LAST, ID_NOTA_FISCAL_SAIDA DESC);
