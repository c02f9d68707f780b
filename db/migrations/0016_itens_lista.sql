-- The item screen lists the live items by the case- and accent-blind form of
-- a description (its first 30 by default, again at each keystroke of its
-- search). On PostgreSQL that form is a function of the row, so without an
-- index of its own every listing reads and sorts the whole table; with it,
-- the first rows come straight from the index. SQLite computes the form in
-- the program and sorts in memory, fast enough for the sizes it serves.
-- @postgres
CREATE INDEX IX_ITEM_VIVO_ORDEM_INT ON ITEM (ORD_NORM(DESCRI_INT_ITEM) NULLS FIRST, DESCRI_INT_ITEM, ID_ITEM)
  WHERE EXCLUIDO = 0;
CREATE INDEX IX_ITEM_VIVO_ORDEM_EXT ON ITEM (ORD_NORM(DESCRI_EXT_ITEM) NULLS FIRST, DESCRI_EXT_ITEM, ID_ITEM)
  WHERE EXCLUIDO = 0;
