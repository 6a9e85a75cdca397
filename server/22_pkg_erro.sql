-- Package pkg_erro: turns the raw text of an error into the message a user
-- reads. The server's common errors (duplicate key, missing or still
-- referenced row, value too long, empty required field, ...) become plain
-- Portuguese sentences; any other text comes back as it was, without the
-- severity and SQLSTATE prefix and without the DETAIL/HINT/CONTEXT lines.
-- The server texts recognised are those of lc_messages = C/English.

-- Name of a table for users: its comment when it has one, else its name.
CREATE OR REPLACE FUNCTION pkg_erro.nome_tabela(p_tabela text)
RETURNS text
LANGUAGE sql
STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce((SELECT obj_description(c.oid, 'pg_class')
                       FROM pg_catalog.pg_class c
                      WHERE c.relname = p_tabela
                        AND obj_description(c.oid, 'pg_class') IS NOT NULL
                      ORDER BY c.oid
                      LIMIT 1),
                    upper(p_tabela));
$$;

-- Table and key columns of a unique index, looked up by its name. Key
-- expressions count with the columns they use.
CREATE OR REPLACE FUNCTION pkg_erro.chave_unica(p_indice text, OUT tabela text, OUT campos text)
LANGUAGE sql
STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT t.relname::text,
           (SELECT string_agg(upper(a.attname), ', '
                              ORDER BY strpos(k.chave, a.attname::text))
              FROM pg_catalog.pg_attribute a,
                   LATERAL (SELECT regexp_replace(pg_get_indexdef(i.indexrelid),
                                                  '^.* USING [a-z]+ ', '') AS chave) k
             WHERE a.attrelid = i.indrelid
               AND a.attnum > 0
               AND NOT a.attisdropped
               AND k.chave ~ ('\m' || a.attname || '\M'))
      FROM pg_catalog.pg_class c
      JOIN pg_catalog.pg_index i ON i.indexrelid = c.oid
      JOIN pg_catalog.pg_class t ON t.oid = i.indrelid
     WHERE c.relname = p_indice
       AND c.relkind = 'i'
     ORDER BY c.oid
     LIMIT 1;
$$;

-- Columns of a foreign key of a table and the table it refers to.
CREATE OR REPLACE FUNCTION pkg_erro.chave_estrangeira(p_tabela text, p_restricao text,
                                                     OUT campos text, OUT tabela_referida text)
LANGUAGE sql
STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT (SELECT string_agg(upper(a.attname), ', ' ORDER BY k.ordem)
              FROM unnest(r.conkey) WITH ORDINALITY AS k(attnum, ordem)
              JOIN pg_catalog.pg_attribute a ON a.attrelid = r.conrelid AND a.attnum = k.attnum),
           f.relname::text
      FROM pg_catalog.pg_constraint r
      JOIN pg_catalog.pg_class t ON t.oid = r.conrelid
      JOIN pg_catalog.pg_class f ON f.oid = r.confrelid
     WHERE r.conname = p_restricao
       AND r.contype = 'f'
       AND t.relname = p_tabela
     ORDER BY r.oid
     LIMIT 1;
$$;

CREATE OR REPLACE FUNCTION pkg_erro.nome_tipo(p_tipo text)
RETURNS text
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT CASE
             WHEN p_tipo IN ('numeric', 'integer', 'bigint', 'smallint', 'double precision', 'real')
               THEN 'número'
             WHEN p_tipo = 'date' THEN 'data'
             WHEN p_tipo LIKE 'timestamp%' THEN 'data e hora'
             WHEN p_tipo LIKE 'time%' THEN 'hora'
             WHEN p_tipo = 'boolean' THEN 'sim/não'
             ELSE p_tipo
           END;
$$;

CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text)
RETURNS text
LANGUAGE plpgsql
STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_texto    text;
    v_tabela   text;
    v_campos   text;
    v_corte    integer;
    m          text[];
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;

    v_texto := btrim(replace(p_mensagem, E'\r', ''), E' \n\t');

    -- Everything from the first technical line on (DETAIL, HINT, CONTEXT,
    -- the statement and its caret) is for support, not for the user. The
    -- first line always stays. One scan of the text, whatever its length.
    v_corte := regexp_instr(v_texto,
        '\n[ \t\f\v]*(?:DETAIL|DETALHE|HINT|DICA|CONTEXT|CONTEXTO|QUERY|CONSULTA|STATEMENT|COMANDO|LOCATION|LOCAL|LINE [0-9]+|LINHA [0-9]+)(?::| )');
    IF v_corte > 0 THEN
        v_texto := left(v_texto, v_corte - 1);
    END IF;

    -- Severity and SQLSTATE prefixes, possibly repeated by wrappers, in one
    -- pass: a pass per prefix costs the square of the text.
    v_texto := regexp_replace(v_texto,
        '^(?:\s*(?:(?:ERROR|ERRO|FATAL|PANIC|WARNING|AVISO|NOTICE|NOTA)\s*:\s*|[0-9A-Z]{5}:\s+))+', '');
    v_texto := btrim(v_texto, E' \n\t');

    -- The client may pass the primary text alone, so the catalog, not the
    -- DETAIL line, tells which columns a key has.
    m := regexp_match(v_texto, '^duplicate key value violates unique constraint "([^"]+)"');
    IF m IS NOT NULL THEN
        SELECT u.tabela, u.campos INTO v_tabela, v_campos FROM pkg_erro.chave_unica(m[1]) u;
        IF v_campos IS NOT NULL THEN
            RETURN format('Já existe um registro em %s com o mesmo valor de %s.',
                          pkg_erro.nome_tabela(v_tabela), v_campos);
        END IF;
        RETURN 'Já existe um registro com estes dados.';
    END IF;

    m := regexp_match(v_texto, '^insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
    IF m IS NOT NULL THEN
        SELECT e.campos, e.tabela_referida INTO v_campos, v_tabela FROM pkg_erro.chave_estrangeira(m[1], m[2]) e;
        IF v_campos IS NOT NULL THEN
            RETURN format('O valor informado em %s não está cadastrado em %s.',
                          v_campos, pkg_erro.nome_tabela(v_tabela));
        END IF;
        RETURN format('Um valor informado em %s não está cadastrado.', pkg_erro.nome_tabela(m[1]));
    END IF;

    m := regexp_match(v_texto, '^update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
    IF m IS NOT NULL THEN
        RETURN format('Não é possível excluir este registro (%s) nem alterar sua chave: há registros em %s que dependem dele.',
                      pkg_erro.nome_tabela(m[1]), pkg_erro.nome_tabela(m[3]));
    END IF;

    m := regexp_match(v_texto, '^null value in column "([^"]+)"( of relation "([^"]+)")? violates not-null constraint');
    IF m IS NOT NULL THEN
        RETURN format('O campo %s deve ser preenchido.', upper(m[1]));
    END IF;

    m := regexp_match(v_texto, '^value too long for type character(?: varying)?\((\d+)\)');
    IF m IS NOT NULL THEN
        RETURN format('Um valor informado é maior do que o campo permite: no máximo %s caracteres.', m[1]);
    END IF;

    m := regexp_match(v_texto, '^new row for relation "([^"]+)" violates check constraint "([^"]+)"');
    IF m IS NOT NULL THEN
        RETURN format('Um valor informado não é permitido em %s.', pkg_erro.nome_tabela(m[1]));
    END IF;

    IF v_texto ~ '^numeric field overflow' THEN
        RETURN 'Um valor numérico informado é maior do que o campo permite.';
    END IF;

    m := regexp_match(v_texto, '^invalid input syntax for type ([a-z ]+): "(.*)"');
    IF m IS NOT NULL THEN
        RETURN format('O valor "%s" não é válido como %s.', m[2], pkg_erro.nome_tipo(m[1]));
    END IF;

    m := regexp_match(v_texto, '^date/time field value out of range: "(.*)"');
    IF m IS NOT NULL THEN
        RETURN format('A data "%s" não é válida.', m[1]);
    END IF;

    IF v_texto ~ '^division by zero' THEN
        RETURN 'Um cálculo resultou em divisão por zero.';
    END IF;

    IF v_texto ~ '^(could not obtain lock on row|canceling statement due to lock timeout)' THEN
        RETURN 'O registro está sendo alterado por outro usuário. Tente novamente em instantes.';
    END IF;

    IF v_texto ~ '^deadlock detected' OR v_texto ~ '^could not serialize access' THEN
        RETURN 'A operação conflitou com a de outro usuário e foi desfeita. Tente novamente.';
    END IF;

    m := regexp_match(v_texto, '^permission denied for (table|view|sequence|schema|function|procedure) (.+)$');
    IF m IS NOT NULL THEN
        RETURN format('Você não tem permissão de acesso a %s.', upper(m[2]));
    END IF;

    IF v_texto ~ '(server closed the connection unexpectedly|no connection to the server|terminating connection)' THEN
        RETURN 'A conexão com o banco de dados foi perdida. Entre novamente no sistema.';
    END IF;

    RETURN v_texto;
END;
$$;
