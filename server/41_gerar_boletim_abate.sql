-- gerar_boletim_abate: creates the day's bulletins of a company and slaughter
-- type and commits.
--
-- The day's purchases are the purchase orders of the company and type
-- slaughtered that day that have a cattle receipt; their species groups are
-- those of the heads on the orders' producer invoices. Grouping 1 makes one
-- bulletin per species group with heads; grouping 0 one bulletin for all
-- species, filed under the group with the most heads (the lower group id on a
-- tie).
--
-- A day that already has a bulletin of that company and type gets nothing more,
-- whatever the grouping asked; a day without purchases gets nothing and no
-- message. Numbers follow the last of the company's series for the year and
-- type (see 40_pkg_boletim_abate_comum.sql). Callers of the same series are
-- serialised by the series' lock (trava_serie), so two sessions generating
-- at once make one set and never reuse a number; the unique indexes on
-- boletim_abate back that up. Each new bulletin stores the balance it carries
-- with no exits typed yet (A + B - slaughtered), so the register finds it right.
-- An error leaves nothing behind: the commit is the last step.
--
-- The work is done by gera_boletins_dia, with its owner's rights: below the
-- company policies the day's keys could reach no index (their comparisons are
-- not leakproof), and every day would read the whole history. It checks the
-- company and the user's restrictions itself and reads that company's rows only.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.gera_boletins_dia(
    p_data date,
    p_empresa double precision,
    p_gerar_agrupado_grupo_especie double precision,
    p_tipo_abate text)
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_empresa  numeric := p_empresa::numeric;
    v_agrupado numeric := pkg_boletim_abate.agrupado(p_gerar_agrupado_grupo_especie);
    v_tipo     text    := pkg_boletim_abate.tipo_abate(p_tipo_abate);
    v_ano      numeric;
    v_ultimo   numeric;
    v_novos    numeric[];
BEGIN
    PERFORM pkg_boletim_abate.planejar_dia();
    IF p_data IS NULL THEN
        RAISE EXCEPTION 'Informe a data do boletim de abate.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM pkg_boletim_abate.verifica_empresa(v_empresa);
    PERFORM pkg_kolta.verifica_restricao('INSERT');
    v_ano := extract(year FROM p_data);

    PERFORM pkg_boletim_abate.trava_serie(v_empresa, v_ano, v_tipo);

    IF EXISTS (SELECT 1
                 FROM kolta_pec.boletim_abate b
                WHERE b.codigo_empresa = v_empresa
                  AND b.data = p_data
                  AND coalesce(b.tipo_abate, 'P') = v_tipo) THEN
        RETURN;
    END IF;

    SELECT coalesce(max(b.numero), 0)
      INTO v_ultimo
      FROM kolta_pec.boletim_abate b
     WHERE b.codigo_empresa = v_empresa
       AND b.ano = v_ano
       AND coalesce(b.tipo_abate, 'P') = v_tipo;

    -- The day's orders come from their index; their receipts, producers'
    -- invoices and invoice lines are read by the orders' keys, as in linhas_boletim.
    WITH oc AS MATERIALIZED (
            SELECT o.id_ordem_compra_gado
              FROM kolta_pec.ordem_compra_gado o
             WHERE o.data_abate = p_data
               AND o.codigo_empresa = v_empresa
               AND o.tipo_abate = v_tipo),
         rg AS MATERIALIZED (
            SELECT DISTINCT r.id_ordem_compra_gado
              FROM kolta_pec.recebimento_gado r
             WHERE r.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM oc))
               AND r.codigo_empresa = v_empresa),
         nfp AS MATERIALIZED (
            SELECT n.id_nota_fiscal_produtor, n.id_ordem_compra_gado
              FROM kolta_pec.nota_fiscal_produtor n
             WHERE n.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM oc))
               AND n.codigo_empresa = v_empresa),
         infp AS MATERIALIZED (
            SELECT i.id_nota_fiscal_produtor, i.id_especie_gado, i.quantidade
              FROM kolta_pec.item_nota_fiscal_produtor i
             WHERE i.id_nota_fiscal_produtor = ANY (ARRAY(SELECT id_nota_fiscal_produtor FROM nfp))
               AND i.codigo_empresa = v_empresa),
         novos AS (
    INSERT INTO kolta_pec.boletim_abate
           (codigo_empresa, data, numero, ano, id_grupo_especie, agrupado_grupo_especie, tipo_abate)
    SELECT v_empresa, p_data, v_ultimo + row_number() OVER (ORDER BY g.id_grupo_especie),
           v_ano, g.id_grupo_especie, v_agrupado, v_tipo
      FROM (SELECT es.id_grupo_especie,
                   rank() OVER (ORDER BY sum(infp.quantidade) DESC, es.id_grupo_especie) AS maior
              FROM oc
              JOIN rg ON rg.id_ordem_compra_gado = oc.id_ordem_compra_gado
              JOIN nfp ON nfp.id_ordem_compra_gado = oc.id_ordem_compra_gado
              JOIN infp ON infp.id_nota_fiscal_produtor = nfp.id_nota_fiscal_produtor
              JOIN kolta_pec.especie_gado es ON es.id_especie_gado = infp.id_especie_gado
             GROUP BY es.id_grupo_especie
            HAVING sum(infp.quantidade) > 0) g
     WHERE v_agrupado = 1 OR g.maior = 1
     ORDER BY g.id_grupo_especie
    RETURNING id_boletim_abate)
    SELECT array_agg(id_boletim_abate) INTO v_novos FROM novos;

    IF v_novos IS NOT NULL THEN
        UPDATE kolta_pec.boletim_abate b
           SET saldo_proximo_boletim = m.soma_entradas - m.soma_saidas
               + coalesce((SELECT a.saldo_proximo_boletim
                             FROM kolta_pec.boletim_abate a
                            WHERE a.id_boletim_abate
                                  = pkg_boletim_abate.boletim_anterior(b.id_boletim_abate::double precision)), 0)
          FROM pkg_boletim_abate.movimento_boletins(v_novos) m
         WHERE b.id_boletim_abate = m.id_boletim_abate
           AND b.id_boletim_abate = ANY (v_novos);
    END IF;

    -- Kept from the start, so that no listing works out a year of them.
    PERFORM pkg_boletim_abate.guarda_movimento(ARRAY(
        SELECT b.id_boletim_abate
          FROM kolta_pec.boletim_abate b
         WHERE b.codigo_empresa = v_empresa
           AND b.data = p_data
           AND coalesce(b.tipo_abate, 'P') = v_tipo));
END;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.gera_boletins_dia(date, double precision, double precision, text)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.gera_boletins_dia(date, double precision, double precision, text)
    TO kolta_user;

CREATE OR REPLACE PROCEDURE pkg_boletim_abate.gerar_boletim_abate(
    p_data date,
    p_empresa double precision,
    p_gerar_agrupado_grupo_especie double precision,
    p_tipo_abate text)
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM pkg_boletim_abate.gera_boletins_dia(p_data, p_empresa, p_gerar_agrupado_grupo_especie, p_tipo_abate);
    COMMIT;
END;
$$;
