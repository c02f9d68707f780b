-- The product boxes of a document's item frame hold only the live items
-- whose external description, or external code, begins with what the user
-- types: one index per field and engine, as migration 0041 made for the
-- participants' legal names (SQLite's case-blind LIKE walks an index of the
-- field COLLATE NOCASE; PostgreSQL compares the field's case- and
-- accent-blind form, indexed for prefixes).
-- @sqlite
CREATE INDEX IX_ITEM_VIVO_DESCRI_EXT_PREFIXO ON ITEM (DESCRI_EXT_ITEM COLLATE NOCASE) WHERE EXCLUIDO = 0;
CREATE INDEX IX_ITEM_VIVO_COD_EXT_PREFIXO ON ITEM (COD_EXT_ITEM COLLATE NOCASE) WHERE EXCLUIDO = 0;
-- @postgres
CREATE INDEX IX_ITEM_VIVO_DESCRI_EXT_PREFIXO ON ITEM (ORD_NORM(DESCRI_EXT_ITEM) text_pattern_ops) WHERE EXCLUIDO = 0;
CREATE INDEX IX_ITEM_VIVO_COD_EXT_PREFIXO ON ITEM (ORD_NORM(COD_EXT_ITEM) text_pattern_ops) WHERE EXCLUIDO = 0;
