-- Participants' contacts, the ICMS tables by state (defaults, interstate
-- matrix, exceptions by NCM), the natures of operation and the PDF store.

-- @todos

-- The columns that the program reads and writes on USUARIOS, EMPRESAS,
-- USUARIOS_EMPRESAS, ENTIDADE, ENTIDADE_ENDERECO and ESTADOS are all in
-- 0001_acesso.sql already; nothing to add to them here.

-- Contact persons of a participant. Lists show the live ones by name; the
-- save never writes EXCLUIDO, so the default keeps a new contact live.
CREATE TABLE ENTIDADE_CONTATO (
  ID_ENTIDADE_CONTATO {{CHAVE}},
  ID_ENTIDADE BIGINT NOT NULL DEFAULT 0,
  Nome VARCHAR(150),
  Departamento VARCHAR(150),
  Cargo VARCHAR(150),
  Email VARCHAR(150),
  Skype VARCHAR(150),
  Telefone VARCHAR(50),
  Celular VARCHAR(50),
  Radio VARCHAR(50),
  Fax VARCHAR(50),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0,
  DATA_CADASTRO DATE,
  USUARIO_CADASTRO VARCHAR(50),
  DATA_ULT_ALT DATE,
  HORA_ULT_ALT TIME,
  USUARIO_ULT_ALT VARCHAR(50)
);
CREATE INDEX IX_ENTIDADE_CONTATO_ENTIDADE ON ENTIDADE_CONTATO (ID_ENTIDADE, EXCLUIDO, Nome);

-- Interstate ICMS rate of every ordered pair of states. The rows come with
-- the database and the program only changes their rate, so one row per pair.
CREATE TABLE ESTADOS_ALIQ_DESTINO (
  ID_ESTADO_ALI_INTER {{CHAVE}},
  ID_ESTADO_ORIGEM BIGINT NOT NULL,
  ID_ESTADO_DESTINO BIGINT NOT NULL,
  ICMS_INTER_ESTADUAL DOUBLE PRECISION DEFAULT 0,
  DATA_ULT_ALT DATE,
  HORA_ULT_ALT TIME,
  USUARIO_ULT_ALT VARCHAR(50)
);
CREATE UNIQUE INDEX UX_ESTADOS_ALIQ_DESTINO_PAR ON ESTADOS_ALIQ_DESTINO (ID_ESTADO_ORIGEM, ID_ESTADO_DESTINO);
CREATE INDEX IX_ESTADOS_ALIQ_DESTINO_DESTINO ON ESTADOS_ALIQ_DESTINO (ID_ESTADO_DESTINO);

-- ICMS rates of one NCM for one destination state, used instead of the
-- state's defaults and the matrix whenever that NCM goes to that state.
CREATE TABLE NCM_EXCECOES_ESTADO (
  ID_NCM_EXCECAO {{CHAVE}},
  ID_NCM BIGINT DEFAULT 0,
  ID_ESTADO BIGINT DEFAULT 0,
  ICMS_INTER_ESTADUAL DOUBLE PRECISION DEFAULT 0,
  ICMS_INTERNO DOUBLE PRECISION DEFAULT 0,
  ICMS_RED_BC DOUBLE PRECISION DEFAULT 0,
  ICMS_DIFERIMENTO DOUBLE PRECISION DEFAULT 0,
  ICMS_APLICAVEL_SN DOUBLE PRECISION DEFAULT 0,
  FECP DOUBLE PRECISION DEFAULT 0,
  ICMS_ST DOUBLE PRECISION DEFAULT 0,
  ICMS_ST_RED_BC DOUBLE PRECISION DEFAULT 0,
  ICMS_MVA DOUBLE PRECISION DEFAULT 0,
  ICMS_MVA_AJUSTADA DOUBLE PRECISION DEFAULT 0,
  ICMS_MVA_AJUSTADA_4 DOUBLE PRECISION DEFAULT 0,
  DIFERENCIAL_ALIQUOTA_INTER DOUBLE PRECISION DEFAULT 0,
  ST SMALLINT NOT NULL DEFAULT 0,
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0,
  DATA_CADASTRO DATE,
  USUARIO_CADASTRO VARCHAR(50),
  DATA_ULT_ALT DATE,
  HORA_ULT_ALT TIME,
  USUARIO_ULT_ALT VARCHAR(50)
);
-- The rate lookup takes "the" live exception of an NCM and a state: with two
-- the rates applied would depend on the order the database happens to return.
-- Deleted exceptions stay in the table and do not count.
CREATE UNIQUE INDEX UX_NCM_EXCECOES_ESTADO_VIVA ON NCM_EXCECOES_ESTADO (ID_NCM, ID_ESTADO) WHERE EXCLUIDO = 0;
CREATE INDEX IX_NCM_EXCECOES_ESTADO_NCM ON NCM_EXCECOES_ESTADO (ID_NCM, ID_ESTADO, EXCLUIDO);
CREATE INDEX IX_NCM_EXCECOES_ESTADO_ESTADO ON NCM_EXCECOES_ESTADO (ID_ESTADO, EXCLUIDO);

-- Names of natures of operation offered on the invoice; invoices copy the
-- text, so a rename here does not reach invoices already saved.
CREATE TABLE NATUREZA_OPERACAO (
  ID_NATUREZA {{CHAVE}},
  NATUREZA_OPERACAO VARCHAR(100),
  EXCLUIDO SMALLINT NOT NULL DEFAULT 0,
  DATA_CADASTRO DATE,
  USUARIO_CADASTRO VARCHAR(50),
  DATA_ULT_ALT DATE,
  HORA_ULT_ALT TIME,
  USUARIO_ULT_ALT VARCHAR(50)
);
CREATE INDEX IX_NATUREZA_OPERACAO_EXCLUIDO_NOME ON NATUREZA_OPERACAO (EXCLUIDO, NATUREZA_OPERACAO);

-- PDF files kept whole in the database, with a name.
CREATE TABLE PDF_PROTOTIPO (
  ID_DOCUMENTO {{CHAVE}},
  "Nome Documento" VARCHAR(255),
  Documento {{BINARIO}}
);

-- Modal internal ICMS rate of each state. Left at 0 where the current rate
-- is not known for sure (Alagoas, Rio Grande do Norte, Sergipe): the state
-- screen fills it in. Rio de Janeiro's 2% poverty fund is not part of it.
UPDATE ESTADOS SET ICMS_INTERNO = 17 WHERE UF IN ('ES', 'MS', 'MT', 'RS', 'SC');
UPDATE ESTADOS SET ICMS_INTERNO = 18 WHERE UF IN ('AP', 'MG', 'SP');
UPDATE ESTADOS SET ICMS_INTERNO = 19 WHERE UF IN ('AC', 'GO', 'PA');
UPDATE ESTADOS SET ICMS_INTERNO = 19.5 WHERE UF IN ('PR', 'RO');
UPDATE ESTADOS SET ICMS_INTERNO = 20 WHERE UF IN ('AM', 'CE', 'DF', 'PB', 'RJ', 'RR', 'TO');
UPDATE ESTADOS SET ICMS_INTERNO = 20.5 WHERE UF IN ('BA', 'PE');
UPDATE ESTADOS SET ICMS_INTERNO = 22.5 WHERE UF = 'PI';
UPDATE ESTADOS SET ICMS_INTERNO = 23 WHERE UF = 'MA';

-- The interstate matrix (Senate Resolution 22/1989): 7% from the South and
-- Southeast, Espírito Santo excepted, to the North, Northeast, Center-West
-- and Espírito Santo; 12% between every other pair. The invoice takes the
-- rate of the pair company state -> customer state as the item's ICMS rate
-- even for a sale inside the state, so the pair of a state with itself holds
-- that state's internal rate.
INSERT INTO ESTADOS_ALIQ_DESTINO (ID_ESTADO_ORIGEM, ID_ESTADO_DESTINO, ICMS_INTER_ESTADUAL)
SELECT O.ID_ESTADO, D.ID_ESTADO,
       CASE
         WHEN O.ID_ESTADO = D.ID_ESTADO THEN O.ICMS_INTERNO
         WHEN O.UF IN ('MG', 'PR', 'RJ', 'RS', 'SC', 'SP')
              AND D.UF NOT IN ('MG', 'PR', 'RJ', 'RS', 'SC', 'SP') THEN 7
         ELSE 12
       END
FROM ESTADOS O
CROSS JOIN ESTADOS D
ORDER BY O.UF, D.UF;
