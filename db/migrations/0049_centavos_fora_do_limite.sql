-- An amount in whole cents past 10^15 (ten thousand times the largest
-- amount a document holds, 13 integer digits) is no amount: the row writer
-- refuses it (platform/dominio_numero.h), so only a row stored before the
-- declarations can bring one. The cents of such a value overflowed a BIGINT
-- from some 9*10^16 on ("bigint out of range", a wrapped sum on SQLite) and,
-- below that, disagreed with SQLite's, which already refuses it. Now both
-- engines refuse it alike with one message, rather than answer a wrong
-- number or NULL (which a sum would pass over as if it were no amount).
-- The refusal is a function of its own, called only for such a value, so
-- ORD_CENTAVOS stays one SQL expression the planner inlines; it takes the
-- value, so the planner, folding constants, calls it only for a constant
-- out of range.
-- @postgres
-- @bloco
CREATE OR REPLACE FUNCTION ORD_CENTAVOS_FORA_DO_LIMITE(v DOUBLE PRECISION) RETURNS BIGINT
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RAISE EXCEPTION 'ORD_CENTAVOS: valor fora do limite dos valores' USING ERRCODE = '22003';
END
$$;
-- @fim
-- @bloco
CREATE OR REPLACE FUNCTION ORD_CENTAVOS(v DOUBLE PRECISION) RETURNS BIGINT
LANGUAGE SQL IMMUTABLE AS $$
SELECT CASE WHEN NOT (ABS(v) < CAST('1e15' AS DOUBLE PRECISION)) THEN ORD_CENTAVOS_FORA_DO_LIMITE(v)
       ELSE CAST(SIGN(v) * (FLOOR(ABS(v) * CAST(100 AS DOUBLE PRECISION))
            + CASE WHEN ABS(v) * CAST(100 AS DOUBLE PRECISION) - FLOOR(ABS(v) * CAST(100 AS DOUBLE PRECISION))
                        + LEAST(ABS(v) * CAST(100 AS DOUBLE PRECISION) * CAST(8 AS DOUBLE PRECISION)
                                * CAST('2.220446049250313e-16' AS DOUBLE PRECISION),
                                CAST(0.25 AS DOUBLE PRECISION))
                        >= CAST(0.5 AS DOUBLE PRECISION)
                   THEN 1 ELSE 0 END) AS BIGINT) END
$$;
-- @fim
