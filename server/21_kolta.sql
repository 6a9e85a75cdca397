-- Routines of schema kolta: which companies the login user may work with, and
-- the session's date and number settings.

-- 1 when the login user may work with the company, else 0.
CREATE OR REPLACE FUNCTION kolta.permissao_empresa(p_codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM kolta.usuario_empresa u
                              WHERE u.usuario = session_user
                                AND u.codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END;
$$;
REVOKE EXECUTE ON FUNCTION kolta.permissao_empresa(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kolta.permissao_empresa(numeric) TO kolta_user;

-- Dates are read day first and written in ISO form, which the module parses;
-- numbers use Brazilian separators where the server has that locale.
CREATE OR REPLACE PROCEDURE kolta.set_nls_parameters()
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, DMY', false);
    PERFORM set_config('intervalstyle', 'postgres', false);
    BEGIN
        PERFORM set_config('lc_numeric', 'pt_BR.UTF-8', false);
    EXCEPTION WHEN invalid_parameter_value THEN
        NULL;  -- locale not installed on this server: keep the default
    END;
END;
$$;
