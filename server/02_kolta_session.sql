-- Common services of schema kolta: the per-session hand-over table
-- kolta.kolta_session, and the tables of user restrictions and of the
-- companies each database user may work with.
--
-- kolta.kolta_session is a view over kolta.kolta_session_linha filtered on the
-- current session's key, so a session reads, changes and deletes only its own
-- rows, whatever its privileges (superusers included). The key joins the
-- backend pid with the backend's start time, so a later backend that reuses a
-- pid never sees rows a dead session left behind; those rows are swept on the
-- next insert.
--
-- Every routine of server/ that runs with its owner's rights (SECURITY DEFINER)
-- sets search_path = pg_catalog, pg_temp and names each relation with its
-- schema: unless pg_temp is listed, it is searched first, and a caller's
-- temporary view named like a catalog view would run as the owner. None is
-- executable by PUBLIC: each is granted to the module's role only where the
-- module (or a routine it calls with its own rights) uses it, and a trigger
-- function among them refuses to run on any table but its own, since a
-- caller's table could carry triggers of the caller's that would then run
-- as the owner.

-- Key of the current database session: "<pid>@<backend start, epoch>".
-- SECURITY DEFINER because after SET ROLE the own backend's start time is
-- hidden from a role that does not own the session's login.
CREATE OR REPLACE FUNCTION kolta.chave_sessao()
RETURNS text
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT pg_backend_pid()::text || '@' ||
           (SELECT extract(epoch FROM a.backend_start)::text
              FROM pg_catalog.pg_stat_activity a
             WHERE a.pid = pg_backend_pid());
$$;
REVOKE EXECUTE ON FUNCTION kolta.chave_sessao() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kolta.chave_sessao() TO kolta_user;

-- Keys of the sessions that are still connected.
CREATE OR REPLACE FUNCTION kolta.chaves_sessoes_ativas()
RETURNS SETOF text
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT a.pid::text || '@' || extract(epoch FROM a.backend_start)::text
      FROM pg_catalog.pg_stat_activity a
     WHERE a.backend_type = 'client backend';
$$;
-- Which sessions are connected is for the sweeping trigger only.
REVOKE EXECUTE ON FUNCTION kolta.chaves_sessoes_ativas() FROM PUBLIC;

CREATE TABLE IF NOT EXISTS kolta.kolta_session_linha (
    chave_sessao  text          NOT NULL DEFAULT kolta.chave_sessao(),
    name          varchar(100)  NOT NULL,
    n_value       numeric,
    c_value       varchar(4000)
);
CREATE INDEX IF NOT EXISTS kolta_session_linha_sessao_ix
    ON kolta.kolta_session_linha (chave_sessao, name);

CREATE OR REPLACE VIEW kolta.kolta_session
WITH (security_barrier = true) AS
    SELECT name, n_value, c_value
      FROM kolta.kolta_session_linha
     WHERE chave_sessao = kolta.chave_sessao()
WITH CASCADED CHECK OPTION;

COMMENT ON VIEW kolta.kolta_session IS
    'Parâmetros da sessão (cada sessão vê apenas as suas linhas)';

-- Rows of sessions that ended are never visible again; drop them when new rows
-- are written so the table stays small. Shared by every session-keyed table.
CREATE OR REPLACE FUNCTION kolta.limpa_sessoes_encerradas()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF TG_RELID NOT IN ('kolta.kolta_session_linha'::regclass,
                        'kolta_fis.inconsistencia_contabilizacao_linha'::regclass,
                        'kolta_fis.inconsistencia_pendente'::regclass) THEN
        RAISE EXCEPTION 'kolta.limpa_sessoes_encerradas não varre a tabela %.', TG_RELID::regclass
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    EXECUTE format('DELETE FROM %I.%I l
                     WHERE NOT EXISTS (SELECT 1
                                         FROM kolta.chaves_sessoes_ativas() s(chave)
                                        WHERE s.chave = l.chave_sessao)',
                   TG_TABLE_SCHEMA, TG_TABLE_NAME);
    RETURN NULL;
END;
$$;
REVOKE EXECUTE ON FUNCTION kolta.limpa_sessoes_encerradas() FROM PUBLIC;

CREATE OR REPLACE TRIGGER kolta_session_linha_limpa
    AFTER INSERT ON kolta.kolta_session_linha
    FOR EACH STATEMENT EXECUTE FUNCTION kolta.limpa_sessoes_encerradas();

-- Restrictions per database (login) user; a user without a row is unrestricted.
CREATE TABLE IF NOT EXISTS kolta.usuario_restricao (
    usuario    varchar(63)  NOT NULL,
    no_insert  numeric(1)   NOT NULL DEFAULT 0 CHECK (no_insert IN (0, 1)),
    no_update  numeric(1)   NOT NULL DEFAULT 0 CHECK (no_update IN (0, 1)),
    no_delete  numeric(1)   NOT NULL DEFAULT 0 CHECK (no_delete IN (0, 1)),
    CONSTRAINT usuario_restricao_pk PRIMARY KEY (usuario)
);
COMMENT ON TABLE kolta.usuario_restricao IS 'Restrições do usuário';
