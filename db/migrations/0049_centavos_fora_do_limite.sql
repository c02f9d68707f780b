-- An amount past 10^16 (a thousand times the largest amount a document
-- holds, 13 integer digits) is no amount: the row writer refuses far less
-- (platform/dominio_numero.h), so only a row stored before the declarations
-- can bring one. Its cents overflowed a BIGINT from some 9*10^16 on ("bigint
-- out of range"; SQLite wrapped them) and, from 10^15, SQLite refused what
-- this function answered. Now both engines answer the same cents below 10^16
-- (its cents, at most 10^18, far inside a BIGINT) and refuse alike with one
-- message from there, rather than answer a wrong number or NULL (which a
-- sum would pass over as if it were no amount).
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
SELECT CASE WHEN NOT (ABS(v) < CAST('1e16' AS DOUBLE PRECISION)) THEN ORD_CENTAVOS_FORA_DO_LIMITE(v)
       ELSE CAST(SIGN(v) * (FLOOR(ABS(v) * CAST(100 AS DOUBLE PRECISION))
            + CASE WHEN ABS(v) * CAST(100 AS DOUBLE PRECISION) - FLOOR(ABS(v) * CAST(100 AS DOUBLE PRECISION))
                        + LEAST(ABS(v) * CAST(100 AS DOUBLE PRECISION) * CAST(8 AS DOUBLE PRECISION)
                                * CAST('2.220446049250313e-16' AS DOUBLE PRECISION),
                                CAST(0.25 AS DOUBLE PRECISION))
                        >= CAST(0.5 AS DOUBLE PRECISION)
                   THEN 1 ELSE 0 END) AS BIGINT) END
$$;
-- @fim
