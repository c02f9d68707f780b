-- Views over participants and the ICMS tables by state.

-- @todos

-- Every participant with its marketplace flag (the invoice's intermediary box
-- lists the live ones flagged 1).
CREATE VIEW CON_ENTIDADE_MARKETPLACE AS
SELECT E.ID_ENTIDADE, E.RazaoSocial, E.Fantasia, E.CNPJ, E.Marketplace, E.EXCLUIDO
FROM ENTIDADE E;

-- Each pair of the interstate matrix with the abbreviations of its two states.
CREATE VIEW CON_ESTADOS_ALIQ_DESTINO AS
SELECT A.ID_ESTADO_ALI_INTER, A.ID_ESTADO_ORIGEM, A.ID_ESTADO_DESTINO, A.ICMS_INTER_ESTADUAL,
       O.UF AS UF_ORIGEM, D.UF AS UF_DEST,
       A.DATA_ULT_ALT, A.HORA_ULT_ALT, A.USUARIO_ULT_ALT
FROM ESTADOS_ALIQ_DESTINO A
LEFT JOIN ESTADOS O ON O.ID_ESTADO = A.ID_ESTADO_ORIGEM
LEFT JOIN ESTADOS D ON D.ID_ESTADO = A.ID_ESTADO_DESTINO;
