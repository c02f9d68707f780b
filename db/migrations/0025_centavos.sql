-- An amount in whole cents, rounded half away from zero with the nudge
-- against binary noise the program's rounding uses (2.675, stored a hair
-- below, gives 268); NULL stays NULL, which a sum passes over: a document's
-- totals are the sums of these, taken by the database. On SQLite the program
-- registers ORD_CENTAVOS on each connection; here the same arithmetic in
-- double precision, kept to one expression so the planner inlines it.
-- @postgres
-- @bloco
CREATE OR REPLACE FUNCTION ORD_CENTAVOS(v DOUBLE PRECISION) RETURNS BIGINT
LANGUAGE SQL IMMUTABLE AS $$
SELECT CAST(SIGN(v) * FLOOR(ABS(v) * CAST(100 AS DOUBLE PRECISION) + CAST(0.5 AS DOUBLE PRECISION)
       + ABS(v) * CAST(100 AS DOUBLE PRECISION) * CAST(8 AS DOUBLE PRECISION)
         * CAST('2.220446049250313e-16' AS DOUBLE PRECISION)) AS BIGINT)
$$;
-- @fim
