-- An invoice item keeps its product's code as the item register holds it
-- (ITEM.COD_EXT_ITEM, up to 100 characters); the column held only 60, and
-- PostgreSQL refused the item of a product with a longer code. It now holds 100.
--
-- The list view of the invoice items reads every column of the items, and
-- PostgreSQL keeps a view's column types: it is made again around the change.
DROP VIEW CON_NF_SAIDA_ITENS;

-- @postgres
ALTER TABLE NOTA_FISCAL_SAIDA_ITENS ALTER COLUMN COD_ITEM TYPE VARCHAR(100);

-- SQLite changes a column's declared type only by making the column again:
-- the codes are copied to the new column before the old one goes.
-- @sqlite
ALTER TABLE NOTA_FISCAL_SAIDA_ITENS RENAME COLUMN COD_ITEM TO COD_ITEM_ANTIGO;
ALTER TABLE NOTA_FISCAL_SAIDA_ITENS ADD COLUMN COD_ITEM VARCHAR(100);
UPDATE NOTA_FISCAL_SAIDA_ITENS SET COD_ITEM = COD_ITEM_ANTIGO;
ALTER TABLE NOTA_FISCAL_SAIDA_ITENS DROP COLUMN COD_ITEM_ANTIGO;

-- @todos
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
