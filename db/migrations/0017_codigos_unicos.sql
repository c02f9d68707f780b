-- Codes that other screens turn into a row by their text are unique among
-- the live rows: the NCM code, the CFOP code and the abbreviation of a unit.
-- With two live rows of one code the look-ups take the lower key, and what
-- is saved on the other row (an NCM exception, a CFOP's rates) is silently
-- ignored. Letter case and trailing blanks aside, as the look-ups compare
-- them; rows without a code (NULL) are not held to it.
--
-- A database that already holds a repeated code is left as it is: this
-- migration stops and says which codes repeat, so that they are corrected
-- (one of them deleted or given another code) with the previous version of
-- the program before this one is installed. Nothing is deleted here.

-- @postgres
-- @bloco
DO $$
DECLARE
  repetidos TEXT;
BEGIN
  SELECT string_agg(cadastro || ' ' || codigo, '; ' ORDER BY cadastro, codigo) INTO repetidos
  FROM (
    SELECT 'NCM' AS cadastro, MIN(NCM) AS codigo FROM NCM
     WHERE EXCLUIDO = 0 AND NCM IS NOT NULL GROUP BY UPPER(RTRIM(NCM)) HAVING COUNT(*) > 1
    UNION ALL
    SELECT 'CFOP', MIN(CFOP) FROM CFOP
     WHERE EXCLUIDO = 0 AND CFOP IS NOT NULL GROUP BY UPPER(RTRIM(CFOP)) HAVING COUNT(*) > 1
    UNION ALL
    SELECT 'Unidade', MIN(Unidade) FROM UNIDADES
     WHERE EXCLUIDO = 0 AND Unidade IS NOT NULL GROUP BY UPPER(RTRIM(Unidade)) HAVING COUNT(*) > 1
  ) r;
  IF repetidos IS NOT NULL THEN
    RAISE EXCEPTION 'Códigos repetidos em cadastros ativos: %. Corrija-os na versão anterior do Ordanix (exclua ou altere um dos registros de cada código) e abra esta versão de novo.', repetidos;
  END IF;
END $$;
-- @fim

-- SQLite has no procedure to name them: a check per register stops with a
-- message that names the register.
-- @sqlite
CREATE TEMP TABLE ORD_CODIGO_REPETIDO (CADASTRO VARCHAR(20));
-- @bloco
CREATE TEMP TRIGGER ORD_CODIGO_REPETIDO_AVISO BEFORE INSERT ON ORD_CODIGO_REPETIDO
BEGIN
  SELECT RAISE(ABORT, 'Há NCM com o mesmo código em mais de um cadastro ativo. Corrija-os na versão anterior do Ordanix (exclua ou altere um dos registros de cada código) e abra esta versão de novo.')
   WHERE NEW.CADASTRO = 'NCM';
  SELECT RAISE(ABORT, 'Há CFOP com o mesmo código em mais de um cadastro ativo. Corrija-os na versão anterior do Ordanix (exclua ou altere um dos registros de cada código) e abra esta versão de novo.')
   WHERE NEW.CADASTRO = 'CFOP';
  SELECT RAISE(ABORT, 'Há Unidades de Medida com a mesma sigla em mais de um cadastro ativo. Corrija-as na versão anterior do Ordanix (exclua ou altere uma das unidades de cada sigla) e abra esta versão de novo.')
   WHERE NEW.CADASTRO = 'Unidade';
END;
-- @fim
INSERT INTO ORD_CODIGO_REPETIDO (CADASTRO)
  SELECT 'NCM' FROM NCM WHERE EXCLUIDO = 0 AND NCM IS NOT NULL GROUP BY UPPER(RTRIM(NCM)) HAVING COUNT(*) > 1;
INSERT INTO ORD_CODIGO_REPETIDO (CADASTRO)
  SELECT 'CFOP' FROM CFOP WHERE EXCLUIDO = 0 AND CFOP IS NOT NULL GROUP BY UPPER(RTRIM(CFOP)) HAVING COUNT(*) > 1;
INSERT INTO ORD_CODIGO_REPETIDO (CADASTRO)
  SELECT 'Unidade' FROM UNIDADES WHERE EXCLUIDO = 0 AND Unidade IS NOT NULL GROUP BY UPPER(RTRIM(Unidade)) HAVING COUNT(*) > 1;
DROP TRIGGER ORD_CODIGO_REPETIDO_AVISO;
DROP TABLE ORD_CODIGO_REPETIDO;

-- @todos
CREATE UNIQUE INDEX UX_NCM_CODIGO_VIVO ON NCM (UPPER(RTRIM(NCM))) WHERE EXCLUIDO = 0;
CREATE UNIQUE INDEX UX_CFOP_CODIGO_VIVO ON CFOP (UPPER(RTRIM(CFOP))) WHERE EXCLUIDO = 0;
CREATE UNIQUE INDEX UX_UNIDADES_SIGLA_VIVA ON UNIDADES (UPPER(RTRIM(Unidade))) WHERE EXCLUIDO = 0;
