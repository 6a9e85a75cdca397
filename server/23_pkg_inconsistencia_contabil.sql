-- Package pkg_inconsistencia_contabil: the inconsistencies of a failed online
-- accounting posting (see 10_inconsistencia_contabilizacao.sql).
--   registra_inconsistencia  the posting records one inconsistency (pending)
--   grava_inconsistencia     the error path moves this session's pending
--                            inconsistencies into inconsistencia_contabilizacao
--   zera_inconsistencia      forgets this session's pending inconsistencies

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.registra_inconsistencia(
    p_codigo_empresa numeric,
    p_data           date,
    p_chave          numeric,
    p_especie        text,
    p_documento      text,
    p_descricao_erro text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    INSERT INTO kolta_fis.inconsistencia_pendente
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro);
END;
$$;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    WITH movidas AS (
        DELETE FROM kolta_fis.inconsistencia_pendente p
         WHERE p.chave_sessao = kolta.chave_sessao()
        RETURNING p.registrada_em, p.codigo_empresa, p.data, p.chave, p.especie,
                  p.documento, p.descricao_erro)
    INSERT INTO kolta_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM movidas
     ORDER BY registrada_em;
END;
$$;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    DELETE FROM kolta_fis.inconsistencia_pendente p
     WHERE p.chave_sessao = kolta.chave_sessao();
END;
$$;

-- The posting that records inconsistencies runs in the host's session, as a
-- member of the module's role, like the error path that moves and forgets them.
REVOKE EXECUTE ON PROCEDURE pkg_inconsistencia_contabil.registra_inconsistencia(numeric, date, numeric, text, text, text),
                            pkg_inconsistencia_contabil.grava_inconsistencia(),
                            pkg_inconsistencia_contabil.zera_inconsistencia()
    FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE pkg_inconsistencia_contabil.registra_inconsistencia(numeric, date, numeric, text, text, text),
                           pkg_inconsistencia_contabil.grava_inconsistencia(),
                           pkg_inconsistencia_contabil.zera_inconsistencia()
    TO kolta_user;
