-- A stock movement may name the document whose posting it is: the kind (the
-- table of the document's rows) and its key. A document's give-back reads
-- the movements it recorded and reverses them, wherever the settings of the
-- day would post now. Movements written before, or by a posting that names
-- no document, keep both empty.
ALTER TABLE ESTOQUE_MOVIMENTOS ADD COLUMN TIPO_DOCUMENTO VARCHAR(60);
ALTER TABLE ESTOQUE_MOVIMENTOS ADD COLUMN ID_DOCUMENTO BIGINT;
CREATE INDEX IX_ESTOQUE_MOVIMENTOS_DOCUMENTO ON ESTOQUE_MOVIMENTOS (TIPO_DOCUMENTO, ID_DOCUMENTO);
-- Reports saved from now on have their movements named; those saved before
-- have not, and their delete still takes out by the rule of the day.
ALTER TABLE ORDEM_PRODUCAO_LANCAMENTO ADD COLUMN MOVIMENTOS_COM_DOCUMENTO SMALLINT NOT NULL DEFAULT 1;
UPDATE ORDEM_PRODUCAO_LANCAMENTO SET MOVIMENTOS_COM_DOCUMENTO = 0;
