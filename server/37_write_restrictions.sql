-- The login user's restrictions (kolta.usuario_restricao) hold for every write
-- to the bulletin, its certificates and both kinds of report lines, whether it
-- comes from the module's forms, its procedures or plain SQL: once per
-- statement, before it touches a row.

-- Refuses an operation ('INSERT', 'UPDATE' or 'DELETE') the login user may not do.
CREATE OR REPLACE FUNCTION pkg_kolta.verifica_restricao(p_operacao text)
RETURNS void
LANGUAGE plpgsql
STABLE
AS $$
BEGIN
    IF p_operacao = 'INSERT' AND pkg_kolta.get_no_insert() = 1 THEN
        RAISE EXCEPTION 'Usuário sem permissão para incluir registros.'
            USING ERRCODE = 'insufficient_privilege';
    ELSIF p_operacao = 'UPDATE' AND pkg_kolta.get_no_update() = 1 THEN
        RAISE EXCEPTION 'Usuário sem permissão para alterar registros.'
            USING ERRCODE = 'insufficient_privilege';
    ELSIF p_operacao = 'DELETE' AND pkg_kolta.get_no_delete() = 1 THEN
        RAISE EXCEPTION 'Usuário sem permissão para excluir registros.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END;
$$;

CREATE OR REPLACE FUNCTION pkg_kolta.restringe_escrita()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM pkg_kolta.verifica_restricao(TG_OP);
    RETURN NULL;
END;
$$;

CREATE OR REPLACE TRIGGER boletim_abate_restricao
    BEFORE INSERT OR UPDATE OR DELETE ON kolta_pec.boletim_abate
    FOR EACH STATEMENT EXECUTE FUNCTION pkg_kolta.restringe_escrita();
CREATE OR REPLACE TRIGGER boletim_abate_certificado_restricao
    BEFORE INSERT OR UPDATE OR DELETE ON kolta_pec.boletim_abate_certificado
    FOR EACH STATEMENT EXECUTE FUNCTION pkg_kolta.restringe_escrita();
CREATE OR REPLACE TRIGGER rel_boletim_abate_restricao
    BEFORE INSERT OR UPDATE OR DELETE ON kolta_pec.rel_boletim_abate
    FOR EACH STATEMENT EXECUTE FUNCTION pkg_kolta.restringe_escrita();
CREATE OR REPLACE TRIGGER rel_demonstrativo_icms_restricao
    BEFORE INSERT OR UPDATE OR DELETE ON kolta_pec.rel_demonstrativo_icms
    FOR EACH STATEMENT EXECUTE FUNCTION pkg_kolta.restringe_escrita();
