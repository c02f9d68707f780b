-- An amount in whole cents, rounded half away from zero with the nudge
-- against binary noise the program's rounding uses (2.675, stored a hair
-- below, gives 268), NULL as 0: a document's totals are the sums of these,
-- taken by the database. On SQLite the program registers ORD_CENTAVOS on
-- each connection; here the same arithmetic in double precision.
-- @postgres
-- @bloco
CREATE OR REPLACE FUNCTION ORD_CENTAVOS(v DOUBLE PRECISION) RETURNS BIGINT
LANGUAGE SQL IMMUTABLE AS $$
SELECT CAST(SIGN(COALESCE(v, 0)) * FLOOR(ABS(COALESCE(v, 0)) * CAST(100 AS DOUBLE PRECISION) + CAST(0.5 AS DOUBLE PRECISION)
       + ABS(COALESCE(v, 0)) * CAST(100 AS DOUBLE PRECISION) * CAST(8 AS DOUBLE PRECISION)
         * CAST('2.220446049250313e-16' AS DOUBLE PRECISION)) AS BIGINT)
$$;
-- @fim
