-- The bank list came with a lost dash in one name ("STATE STREET BRASIL
-- S.A. ? BANCO COMERCIAL"); databases loaded from it get the name as the
-- list gives it now. Only the row of that code still holding the broken
-- name is changed: a name the user typed over stays as it is.
UPDATE BANCOS SET BANCO = 'STATE STREET BRASIL S.A. - BANCO COMERCIAL'
 WHERE COD = '014' AND BANCO = 'STATE STREET BRASIL S.A. ? BANCO COMERCIAL';
