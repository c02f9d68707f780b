-- Boxes of participants too many to list whole (a carrier among every
-- supplier) hold only the live participants whose legal name begins with
-- what the user types. Each engine finds them through an index of its own:
-- SQLite's LIKE ignores letter case (of plain letters) and walks an index
-- of the name in that same case-blind order; PostgreSQL compares the name's
-- case- and accent-blind form, indexed for prefixes.
-- @sqlite
CREATE INDEX IX_ENTIDADE_VIVA_RAZAO_PREFIXO ON ENTIDADE (RazaoSocial COLLATE NOCASE) WHERE EXCLUIDO = 0;
-- @postgres
CREATE INDEX IX_ENTIDADE_VIVA_RAZAO_PREFIXO ON ENTIDADE (ORD_NORM(RazaoSocial) text_pattern_ops) WHERE EXCLUIDO = 0;
