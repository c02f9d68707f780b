-- An invoice's items in key order within the invoice. The totals look for
-- the invoice's last desonerated item: with the invoice's items only
-- indexed by invoice, PostgreSQL may look for it walking the whole item
-- table backwards along its key until it meets one of this invoice, every
-- item of every invoice when this one has none. In this index it reads the
-- invoice's own items from the last. It serves every reading by invoice the
-- index it replaces served.
-- SQLite keeps the index it has: an index there holds the row's key at its
-- end already.
-- @postgres
CREATE INDEX IX_NOTA_FISCAL_SAIDA_ITENS_NOTA_CHAVE
  ON NOTA_FISCAL_SAIDA_ITENS (ID_NOTA_FISCAL_SAIDA, EXCLUIDO, ID_NOTA_FISCAL_SAIDA_ITEM);
DROP INDEX IX_NOTA_FISCAL_SAIDA_ITENS_NOTA;
