-- Accounting inconsistencies of a failed online posting.
--
-- kolta_fis.inconsistencia_contabilizacao is private to each session, like the
-- hand-over table: a view over inconsistencia_contabilizacao_linha filtered on
-- the session's key, so listing it or emptying it with a plain DELETE touches
-- only the current session's rows.
--
-- A posting that finds inconsistencies records them with
-- pkg_inconsistencia_contabil.registra_inconsistencia into
-- inconsistencia_pendente, commits, then raises its CTB_ONLINE error; the error
-- path then calls grava_inconsistencia to move the pending rows into the view
-- (the raised error rolls back whatever was not committed before it).

CREATE TABLE IF NOT EXISTS kolta_fis.inconsistencia_contabilizacao_linha (
    chave_sessao    text          NOT NULL DEFAULT kolta.chave_sessao(),
    codigo_empresa  numeric(6),
    data            date,
    chave           numeric(12),
    especie         varchar(40),
    documento       varchar(40),
    descricao_erro  text
);
CREATE INDEX IF NOT EXISTS inconsistencia_contabilizacao_linha_sessao_ix
    ON kolta_fis.inconsistencia_contabilizacao_linha (chave_sessao, data);

CREATE OR REPLACE VIEW kolta_fis.inconsistencia_contabilizacao
WITH (security_barrier = true) AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM kolta_fis.inconsistencia_contabilizacao_linha
     WHERE chave_sessao = kolta.chave_sessao()
WITH CASCADED CHECK OPTION;
COMMENT ON VIEW kolta_fis.inconsistencia_contabilizacao IS 'Inconsistências de contabilização';

CREATE TABLE IF NOT EXISTS kolta_fis.inconsistencia_pendente (
    chave_sessao    text          NOT NULL DEFAULT kolta.chave_sessao(),
    registrada_em   timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    codigo_empresa  numeric(6),
    data            date,
    chave           numeric(12),
    especie         varchar(40),
    documento       varchar(40),
    descricao_erro  text
);
CREATE INDEX IF NOT EXISTS inconsistencia_pendente_sessao_ix
    ON kolta_fis.inconsistencia_pendente (chave_sessao);

CREATE OR REPLACE TRIGGER inconsistencia_contabilizacao_linha_limpa
    AFTER INSERT ON kolta_fis.inconsistencia_contabilizacao_linha
    FOR EACH STATEMENT EXECUTE FUNCTION kolta.limpa_sessoes_encerradas();

CREATE OR REPLACE TRIGGER inconsistencia_pendente_limpa
    AFTER INSERT ON kolta_fis.inconsistencia_pendente
    FOR EACH STATEMENT EXECUTE FUNCTION kolta.limpa_sessoes_encerradas();
