-- The voucher number is kept as it was typed: "0015" stays "0015" and a
-- number with letters is kept too (a number column turned the first into 15
-- and refused the second). The receivables still read it as a number when
-- they name their titles, and refuse one that is none.

-- @postgres
ALTER TABLE VALES ALTER COLUMN NUMERO_VALE TYPE VARCHAR(20) USING CAST(NUMERO_VALE AS VARCHAR(20));

-- SQLite changes no column's type: the table is made again with the text
-- column and its rows copied, keys and all (the key sequence goes with the
-- table's name).
-- @sqlite
CREATE TABLE VALES_NUMERO_TEXTO (
  ID_VALE {{CHAVE}},
  ID_EMPRESA BIGINT NOT NULL DEFAULT 0,
  NUMERO_VALE VARCHAR(20),
  ID_ENTIDADE BIGINT DEFAULT 0,
  ID_FORMA_PGTO BIGINT DEFAULT 0,
  Data_Vale DATE,
  Valor_Frete DOUBLE PRECISION,
  Valor_Total_Vale DOUBLE PRECISION DEFAULT 0,
  OBS TEXT,
  CReceber_Gerado SMALLINT NOT NULL DEFAULT 0,
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0,
  DATA_CADASTRO DATE,
  USUARIO_CADASTRO VARCHAR(50),
  DATA_ULT_ALT DATE,
  HORA_ULT_ALT TIME,
  USUARIO_ULT_ALT VARCHAR(50)
);
INSERT INTO VALES_NUMERO_TEXTO (ID_VALE, ID_EMPRESA, NUMERO_VALE, ID_ENTIDADE, ID_FORMA_PGTO, Data_Vale, Valor_Frete,
                                Valor_Total_Vale, OBS, CReceber_Gerado, EXCLUIDO, DATA_CADASTRO, USUARIO_CADASTRO,
                                DATA_ULT_ALT, HORA_ULT_ALT, USUARIO_ULT_ALT)
  SELECT ID_VALE, ID_EMPRESA, CAST(NUMERO_VALE AS VARCHAR(20)), ID_ENTIDADE, ID_FORMA_PGTO, Data_Vale, Valor_Frete,
         Valor_Total_Vale, OBS, CReceber_Gerado, EXCLUIDO, DATA_CADASTRO, USUARIO_CADASTRO, DATA_ULT_ALT,
         HORA_ULT_ALT, USUARIO_ULT_ALT
  FROM VALES;
DROP TABLE VALES;
ALTER TABLE VALES_NUMERO_TEXTO RENAME TO VALES;
CREATE INDEX IX_VALES_EMPRESA ON VALES (ID_EMPRESA, EXCLUIDO, Data_Vale);
CREATE INDEX IX_VALES_ENTIDADE ON VALES (ID_ENTIDADE, EXCLUIDO);
CREATE INDEX IX_VALES_FORMA_PGTO ON VALES (ID_FORMA_PGTO);
CREATE INDEX IX_VALES_NUMERO ON VALES (ID_EMPRESA, NUMERO_VALE);

-- @todos
