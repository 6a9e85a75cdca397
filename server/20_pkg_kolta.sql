-- Package pkg_kolta: the session's current company and the current user's
-- restrictions.
--
-- The current company lives in the custom setting kolta.empresa of the
-- session, so no other session ever sees it. Restrictions are read for the
-- login user (session_user), which SET ROLE kolta_user does not change.

CREATE OR REPLACE PROCEDURE pkg_kolta.set_empresa(p_codigo_empresa numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('kolta.empresa', coalesce(p_codigo_empresa::text, ''), false);
END;
$$;

-- The module hands numbers over as double precision, which does not convert
-- implicitly to numeric in a call.
CREATE OR REPLACE PROCEDURE pkg_kolta.set_empresa(p_codigo_empresa double precision)
LANGUAGE plpgsql
AS $$
BEGIN
    CALL pkg_kolta.set_empresa(p_codigo_empresa::numeric);
END;
$$;

-- Null until set_empresa has run in this session.
CREATE OR REPLACE FUNCTION pkg_kolta.get_empresa()
RETURNS numeric
LANGUAGE sql
STABLE
AS $$
    SELECT nullif(current_setting('kolta.empresa', true), '')::numeric;
$$;

CREATE OR REPLACE FUNCTION pkg_kolta.get_no_insert()
RETURNS numeric
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce((SELECT r.no_insert FROM kolta.usuario_restricao r
                      WHERE r.usuario = session_user), 0);
$$;

CREATE OR REPLACE FUNCTION pkg_kolta.get_no_update()
RETURNS numeric
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce((SELECT r.no_update FROM kolta.usuario_restricao r
                      WHERE r.usuario = session_user), 0);
$$;

CREATE OR REPLACE FUNCTION pkg_kolta.get_no_delete()
RETURNS numeric
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce((SELECT r.no_delete FROM kolta.usuario_restricao r
                      WHERE r.usuario = session_user), 0);
$$;
REVOKE EXECUTE ON FUNCTION pkg_kolta.get_no_insert(), pkg_kolta.get_no_update(), pkg_kolta.get_no_delete()
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_kolta.get_no_insert(), pkg_kolta.get_no_update(), pkg_kolta.get_no_delete()
    TO kolta_user;
