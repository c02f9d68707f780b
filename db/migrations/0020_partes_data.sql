-- The year and the month of a date, as integers, and the days from one date
-- to another, by the same names on both engines: reports group by month and
-- weigh terms in days. On SQLite the program registers ORD_ANO, ORD_MES and
-- ORD_DIAS on each connection.
-- @postgres
-- @bloco
CREATE OR REPLACE FUNCTION ORD_ANO(d DATE) RETURNS INTEGER
LANGUAGE SQL IMMUTABLE AS $$ SELECT CAST(EXTRACT(YEAR FROM d) AS INTEGER) $$;
-- @fim
-- @bloco
CREATE OR REPLACE FUNCTION ORD_MES(d DATE) RETURNS INTEGER
LANGUAGE SQL IMMUTABLE AS $$ SELECT CAST(EXTRACT(MONTH FROM d) AS INTEGER) $$;
-- @fim
-- @bloco
CREATE OR REPLACE FUNCTION ORD_DIAS(de DATE, ate DATE) RETURNS INTEGER
LANGUAGE SQL IMMUTABLE AS $$ SELECT ate - de $$;
-- @fim
