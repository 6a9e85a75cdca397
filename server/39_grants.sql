-- What the role kolta_user may do: read every register and source table, edit
-- the bulletins with their certificates and report lines, use the sequences,
-- and work with its own session rows. Restriction and permission tables are
-- read only through the SECURITY DEFINER routines of pkg_kolta and kolta.

GRANT USAGE ON SCHEMA kolta, kolta_pec, kolta_fis, kolta_fin, kolta_mat, kolta_ven,
                      pkg_kolta, pkg_erro, pkg_boletim_abate, pkg_inconsistencia_contabil
    TO kolta_user;

GRANT SELECT ON ALL TABLES IN SCHEMA kolta_pec, kolta_fis, kolta_fin, kolta_mat, kolta_ven
    TO kolta_user;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA kolta_pec, kolta_fis, kolta_fin, kolta_mat, kolta_ven
    TO kolta_user;

GRANT INSERT, UPDATE, DELETE ON kolta_pec.boletim_abate,
                                kolta_pec.boletim_abate_certificado,
                                kolta_pec.rel_boletim_abate,
                                kolta_pec.rel_demonstrativo_icms
    TO kolta_user;

-- Session-private tables are reached only through their views.
REVOKE ALL ON kolta_fis.inconsistencia_contabilizacao_linha, kolta_fis.inconsistencia_pendente
    FROM kolta_user;
GRANT SELECT, INSERT, DELETE ON kolta_fis.inconsistencia_contabilizacao TO kolta_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON kolta.kolta_session TO kolta_user;

-- Tables and sequences created later by the same owner (bulletin procedures,
-- history generator) are readable by the role as well.
ALTER DEFAULT PRIVILEGES IN SCHEMA kolta_pec, kolta_fis, kolta_fin, kolta_mat, kolta_ven
    GRANT SELECT ON TABLES TO kolta_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA kolta_pec, kolta_fis, kolta_fin, kolta_mat, kolta_ven
    GRANT USAGE, SELECT ON SEQUENCES TO kolta_user;

-- Row security is set up by the schema's owner only.
REVOKE EXECUTE ON PROCEDURE kolta.aplica_politica(regclass, text, text) FROM PUBLIC;
