-- Reference tables whose rows come with the database and that the program
-- only reads: geography, the NF-e code lists (origin, tax situations, tax
-- regime, IPI legal framework, CEST, ICMS relief reasons, document models)
-- and the small classification lists of items and participants.
-- Display texts of the fiscal codes begin with the code: the NF-e and EFD
-- writers take the code from the first characters of the text.

-- @todos

-- Countries, with the Central Bank code that the NF-e and EFD carry (Brasil = 1058).
CREATE TABLE PAIS (
  ID_PAIS {{CHAVE}},
  Pais VARCHAR(100),
  Cod_Pais VARCHAR(10)
);
-- @carga paises.csv PAIS (Cod_Pais=codigo_bacen, Pais=nome)
CREATE INDEX IX_PAIS_PAIS ON PAIS (Pais);

-- Municipalities with their 7-digit IBGE code and state. A city is found by
-- name together with the state's abbreviation; ID_ESTADO is the same state as
-- a key, filled from ESTADOS after the load.
CREATE TABLE CIDADES (
  ID_CIDADE {{CHAVE}},
  Cidade VARCHAR(100),
  UF VARCHAR(2),
  Cod_Cidade VARCHAR(10),
  ID_ESTADO BIGINT DEFAULT 0
);
-- @carga municipios.csv CIDADES (Cod_Cidade=codigo_ibge, Cidade=nome, UF=uf)
UPDATE CIDADES SET ID_ESTADO = COALESCE((SELECT E.ID_ESTADO FROM ESTADOS E WHERE E.UF = CIDADES.UF), 0);
CREATE INDEX IX_CIDADES_UF_CIDADE ON CIDADES (UF, Cidade);
CREATE INDEX IX_CIDADES_COD ON CIDADES (Cod_Cidade);
CREATE INDEX IX_CIDADES_ESTADO ON CIDADES (ID_ESTADO);

-- Tax regime (CRT). The keys are the fiscal codes: 1 Simples Nacional,
-- 2 Simples Nacional over the sub-limit (it uses the situations of 1),
-- 3 normal regime.
CREATE TABLE CRT (
  ID_CRT {{CHAVE}},
  Descricao VARCHAR(150),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga crt.csv CRT (ID_CRT=id_crt, Descricao=descricao)
CREATE INDEX IX_CRT_EXCLUIDO_DESCRICAO ON CRT (EXCLUIDO, Descricao);

-- Goods origin; COD_ORIGEM is the one-digit orig of the NF-e.
CREATE TABLE ORIGEM (
  ID_ORIGEM {{CHAVE}},
  ORIGEM VARCHAR(200),
  COD_ORIGEM VARCHAR(5),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga origem.csv ORIGEM (COD_ORIGEM=cod_origem, ORIGEM=origem)
CREATE INDEX IX_ORIGEM_EXCLUIDO_ORIGEM ON ORIGEM (EXCLUIDO, ORIGEM);

-- Tax situations. CST_ICMS holds both kinds of ICMS code in one column: the
-- two-digit CST of the normal regime (ID_CRT 3) and the three-digit CSOSN of
-- the Simples Nacional (ID_CRT 1).
CREATE TABLE CST_ICMS (
  ID_CST_ICMS {{CHAVE}},
  CST_ICMS VARCHAR(250),
  COD_CST_ICMS VARCHAR(5),
  ID_CRT BIGINT DEFAULT 0,
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_CST_ICMS_EXCLUIDO_CRT ON CST_ICMS (EXCLUIDO, ID_CRT, CST_ICMS);
CREATE INDEX IX_CST_ICMS_CST ON CST_ICMS (CST_ICMS);

CREATE TABLE CST_IPI (
  ID_CST_IPI {{CHAVE}},
  CST_IPI VARCHAR(250),
  COD_CST_IPI VARCHAR(5),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_CST_IPI_EXCLUIDO_CST ON CST_IPI (EXCLUIDO, CST_IPI);

CREATE TABLE CST_PIS (
  ID_CST_PIS {{CHAVE}},
  CST_PIS VARCHAR(250),
  COD_CST_PIS VARCHAR(5),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_CST_PIS_EXCLUIDO_CST ON CST_PIS (EXCLUIDO, CST_PIS);

CREATE TABLE CST_COFINS (
  ID_CST_COFINS {{CHAVE}},
  CST_COFINS VARCHAR(250),
  COD_CST_COFINS VARCHAR(5),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_CST_COFINS_EXCLUIDO_CST ON CST_COFINS (EXCLUIDO, CST_COFINS);

-- The four code lists share one file; it passes through a work table that
-- does not outlive this migration.
CREATE TABLE ORD_CARGA_CST (
  SEQ {{CHAVE}},
  TRIBUTO VARCHAR(10),
  CODIGO VARCHAR(5),
  DESCRICAO VARCHAR(200)
);
-- @carga cst.csv ORD_CARGA_CST (TRIBUTO=tributo, CODIGO=codigo, DESCRICAO=descricao)
INSERT INTO CST_ICMS (CST_ICMS, COD_CST_ICMS, ID_CRT)
SELECT CODIGO || ' - ' || DESCRICAO, CODIGO, CASE WHEN TRIBUTO = 'ICMSSN' THEN 1 ELSE 3 END
FROM ORD_CARGA_CST WHERE TRIBUTO IN ('ICMS', 'ICMSSN') ORDER BY SEQ;
INSERT INTO CST_IPI (CST_IPI, COD_CST_IPI)
SELECT CODIGO || ' - ' || DESCRICAO, CODIGO FROM ORD_CARGA_CST WHERE TRIBUTO = 'IPI' ORDER BY SEQ;
INSERT INTO CST_PIS (CST_PIS, COD_CST_PIS)
SELECT CODIGO || ' - ' || DESCRICAO, CODIGO FROM ORD_CARGA_CST WHERE TRIBUTO = 'PIS' ORDER BY SEQ;
INSERT INTO CST_COFINS (CST_COFINS, COD_CST_COFINS)
SELECT CODIGO || ' - ' || DESCRICAO, CODIGO FROM ORD_CARGA_CST WHERE TRIBUTO = 'COFINS' ORDER BY SEQ;
DROP TABLE ORD_CARGA_CST;

-- IPI legal-framework codes (cEnq of the NF-e); 999 is the ordinary taxation.
CREATE TABLE CELI (
  ID_CELI {{CHAVE}},
  COD VARCHAR(5),
  Descricao VARCHAR(500),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga celi.csv CELI (COD=cod, Descricao=descricao)
CREATE INDEX IX_CELI_EXCLUIDO_COD ON CELI (EXCLUIDO, COD);

-- CEST: one row per NCM (or NCM prefix) that a code covers, so a code repeats
-- over several rows; its lowest key stands for the code.
CREATE TABLE CEST (
  ID_CEST {{CHAVE}},
  CEST VARCHAR(10),
  NCM_SH VARCHAR(10),
  Descricao TEXT,
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga cest_ncm.csv CEST (CEST=cest, NCM_SH=ncm_sh, Descricao=descricao)
CREATE INDEX IX_CEST_EXCLUIDO_CEST ON CEST (EXCLUIDO, CEST);
CREATE INDEX IX_CEST_CEST ON CEST (CEST, ID_CEST);
CREATE INDEX IX_CEST_NCM ON CEST (NCM_SH);

-- Reasons for ICMS relief (motDesICMS); the text begins with the code.
CREATE TABLE MOTIVO_DESON_ICMS (
  ID_MOTIVO_DESON_ICMS {{CHAVE}},
  Motivo_Deson_ICMS VARCHAR(150),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga motivo_deson_icms.csv MOTIVO_DESON_ICMS (Motivo_Deson_ICMS=motivo_deson_icms)
CREATE INDEX IX_MOTIVO_DESON_ICMS_EXCLUIDO ON MOTIVO_DESON_ICMS (EXCLUIDO, Motivo_Deson_ICMS);

-- Models of electronic fiscal documents that goods receipt records.
CREATE TABLE DOCUMENTO_ELETRONICO (
  ID_DOCUMENTO_ELETRONICO {{CHAVE}},
  COD VARCHAR(5),
  Descricao VARCHAR(150),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga documento_eletronico.csv DOCUMENTO_ELETRONICO (COD=cod, Descricao=descricao)

-- Product finality. The keys carry meaning: the invoice lists items of
-- finality 1 or 3, goods receipt items of finality 2 or 3.
CREATE TABLE FINALIDADE_PRODUTO (
  ID_FINALIDADE_PROD {{CHAVE}},
  Finalidade_Produto VARCHAR(100),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga finalidade_produto.csv FINALIDADE_PRODUTO (ID_FINALIDADE_PROD=id_finalidade_prod, Finalidade_Produto=finalidade_produto)
CREATE INDEX IX_FINALIDADE_PRODUTO_EXCLUIDO ON FINALIDADE_PRODUTO (EXCLUIDO, Finalidade_Produto);

-- Purchase groups of items (the item types of the EFD).
CREATE TABLE GRUPO_COMPRAS (
  ID_GRUPO_COMPRAS {{CHAVE}},
  Grupo_Compras VARCHAR(100),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga grupo_compras.csv GRUPO_COMPRAS (Grupo_Compras=grupo_compras)
CREATE INDEX IX_GRUPO_COMPRAS_EXCLUIDO ON GRUPO_COMPRAS (EXCLUIDO, Grupo_Compras);

-- Market segments of participants and items (the sections of the CNAE).
CREATE TABLE SEGMENTO_MERCADO (
  ID_SEG_MERCADO {{CHAVE}},
  Segmento VARCHAR(150),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga segmento_mercado.csv SEGMENTO_MERCADO (Segmento=segmento)
CREATE INDEX IX_SEGMENTO_MERCADO_EXCLUIDO ON SEGMENTO_MERCADO (EXCLUIDO, Segmento);

-- Currencies. Key 1 is the real, the currency of every title the program
-- generates; "Dolar" and "Euro" are the symbols the exchange-rate download knows.
CREATE TABLE MOEDAS (
  ID_MOEDA {{CHAVE}},
  SIMBOLO VARCHAR(20),
  Descricao VARCHAR(100),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0
);
-- @carga moedas.csv MOEDAS (ID_MOEDA=id_moeda, SIMBOLO=simbolo, Descricao=descricao)
CREATE INDEX IX_MOEDAS_EXCLUIDO_SIMBOLO ON MOEDAS (EXCLUIDO, SIMBOLO);

-- Rows loaded with their own keys leave the identity behind on PostgreSQL;
-- move it past them.
-- @postgres
SELECT setval(pg_get_serial_sequence('crt', 'id_crt'), (SELECT MAX(ID_CRT) FROM CRT));
SELECT setval(pg_get_serial_sequence('finalidade_produto', 'id_finalidade_prod'),
              (SELECT MAX(ID_FINALIDADE_PROD) FROM FINALIDADE_PRODUTO));
SELECT setval(pg_get_serial_sequence('moedas', 'id_moeda'), (SELECT MAX(ID_MOEDA) FROM MOEDAS));
