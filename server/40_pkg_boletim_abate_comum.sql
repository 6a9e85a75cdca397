-- pkg_boletim_abate: helpers shared by the bulletin routines.
--
-- Bulletin numbering: NUMERO runs from 1 within ANO (the year of DATA) for each
-- company and slaughter type (null counts as 'P'); the species groups of a day
-- share that series, numbered in group order. (codigo_empresa, ano, numero,
-- tipo) is therefore the key saldo_proximo_boletim looks a bulletin up by, and
-- NUMERO - 1 of the same company, year and type is the bulletin generated before.

-- The slaughter type of a call: 'P' or 'T'; null or blank counts as 'P'.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.tipo_abate(p_tipo_abate text)
RETURNS text
LANGUAGE plpgsql
IMMUTABLE
AS $$
DECLARE
    v_tipo text := upper(coalesce(nullif(btrim(p_tipo_abate), ''), 'P'));
BEGIN
    IF v_tipo NOT IN ('P', 'T') THEN
        RAISE EXCEPTION 'Tipo de abate inválido: "%". Use P (próprio) ou T (terceiro).', p_tipo_abate
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN v_tipo;
END;
$$;

-- The grouping flag of a call: 1 one bulletin per species group, 0 one for all.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.agrupado(p_agrupado double precision)
RETURNS numeric
LANGUAGE plpgsql
IMMUTABLE
AS $$
BEGIN
    IF p_agrupado IS NULL OR p_agrupado NOT IN (0, 1) THEN
        RAISE EXCEPTION 'Agrupamento por grupo de espécie inválido: "%". Use 1 ou 0.', p_agrupado
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN p_agrupado::numeric;
END;
$$;

-- Refuses work on a company the login user may not see.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.verifica_empresa(p_codigo_empresa numeric)
RETURNS void
LANGUAGE plpgsql
STABLE
AS $$
BEGIN
    IF p_codigo_empresa IS NULL THEN
        RAISE EXCEPTION 'Informe a empresa do boletim de abate.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF coalesce(kolta.permissao_empresa(p_codigo_empresa), 0) <> 1 THEN
        RAISE EXCEPTION 'Usuário sem permissão para a empresa %.', p_codigo_empresa
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END;
$$;

-- Holds the numbering series of a company, year and slaughter type until the
-- transaction ends, so that two sessions generating or rebalancing one series
-- wait for each other. The lock is the series' row, which only this routine
-- reaches and only for a company the login user may work with: a login that may
-- not work with a company cannot hold up that company's generation.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.trava_serie(p_codigo_empresa numeric, p_ano numeric, p_tipo_abate text)
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF coalesce(kolta.permissao_empresa(p_codigo_empresa), 0) <> 1 THEN
        RAISE EXCEPTION 'Usuário sem permissão para a empresa %.', p_codigo_empresa
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO kolta_pec.serie_boletim (codigo_empresa, ano, tipo_abate)
    VALUES (p_codigo_empresa, p_ano, p_tipo_abate)
    ON CONFLICT DO NOTHING;
    PERFORM 1
       FROM kolta_pec.serie_boletim s
      WHERE s.codigo_empresa = p_codigo_empresa
        AND s.ano = p_ano
        AND s.tipo_abate = p_tipo_abate
        FOR UPDATE;
END;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.trava_serie(numeric, numeric, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.trava_serie(numeric, numeric, text) TO kolta_user;

-- The bulletin whose lines are filled, locked until the commit so two sessions never
-- fill it twice (rows that only refer to it are not held up); refused when it is
-- another company's or the user may not see it (as not found, which is all the
-- company policies would show of it, also under the fill routines' owner rights).
CREATE OR REPLACE FUNCTION pkg_boletim_abate.boletim_para_relatorio(
    p_boletim_abate double precision,
    p_codigo_empresa double precision)
RETURNS kolta_pec.boletim_abate
LANGUAGE plpgsql
AS $$
DECLARE
    b kolta_pec.boletim_abate%ROWTYPE;
BEGIN
    SELECT * INTO b
      FROM kolta_pec.boletim_abate
     WHERE id_boletim_abate = p_boletim_abate::numeric
       AND codigo_empresa = ANY (kolta.empresas_permitidas())
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Boletim de abate % não encontrado.', p_boletim_abate
            USING ERRCODE = 'no_data_found';
    END IF;
    IF p_codigo_empresa IS DISTINCT FROM b.codigo_empresa::double precision THEN
        RAISE EXCEPTION 'O boletim de abate % não é da empresa %.', p_boletim_abate, p_codigo_empresa
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM pkg_boletim_abate.verifica_empresa(b.codigo_empresa);
    RETURN b;
END;
$$;

-- Planner settings for the rest of a routine's transaction. The day's rows are
-- read by their keys and joined by hashing (see linhas_boletim); the planner
-- cannot size those key lists: a nested loop over a list it takes for ten rows
-- costs the square of the day, and a list it takes for thousands draws it to
-- sort for merge joins. A day is also too small to pay for
-- compiling plans or starting workers, and planning these statements costs
-- about as much as running them: they are planned once per session.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.planejar_dia()
RETURNS void
LANGUAGE sql
VOLATILE
AS $$
    SELECT set_config('enable_nestloop', 'off', true);
    SELECT set_config('enable_mergejoin', 'off', true);
    SELECT set_config('plan_cache_mode', 'force_generic_plan', true);
    SELECT set_config('jit', 'off', true);
    SELECT set_config('max_parallel_workers_per_gather', '0', true);
$$;

-- The state and city of a set of farms, as their postal codes give them. Each
-- register is read by the keys asked for, through its index: the postal-code
-- register may hold the whole country, and a join by hashing, as the day's
-- statements make, would read it whole on every call. Written to be inlined
-- into the calling statement, whose plan it shares.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.local_propriedades(p_propriedades numeric[])
RETURNS TABLE (id_propriedade_rural numeric, uf text, cidade text)
LANGUAGE sql
STABLE
AS $$
    WITH ppd AS MATERIALIZED (
            SELECT p.id_propriedade_rural, p.cep
              FROM kolta_pec.propriedade_rural p
             WHERE p.id_propriedade_rural = ANY (p_propriedades)),
         ce AS MATERIALIZED (
            SELECT c.cep, c.codigo_cidade
              FROM kolta_fin.cep c
             WHERE c.cep = ANY (ARRAY(SELECT DISTINCT ppd.cep FROM ppd))),
         ci AS MATERIALIZED (
            SELECT c.id_cidade, c.uf, c.descricao
              FROM kolta_fin.cidade c
             WHERE c.id_cidade = ANY (ARRAY(SELECT DISTINCT ce.codigo_cidade FROM ce)))
    SELECT ppd.id_propriedade_rural, ci.uf::text, ci.descricao::text
      FROM ppd
      JOIN ce ON ce.cep = ppd.cep
      JOIN ci ON ci.id_cidade = ce.codigo_cidade;
$$;

-- The producer of each of a set of suppliers, with whether a special tax regime
-- holds for it; read by the keys asked for, as local_propriedades reads farms:
-- the entity register holds every customer and supplier of the company.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.produtores_fornecedores(p_fornecedores numeric[])
RETURNS TABLE (codigo_fornecedor numeric, id_entidade numeric, regime_especial numeric)
LANGUAGE sql
STABLE
AS $$
    WITH fo AS MATERIALIZED (
            SELECT f.codigo_fornecedor, f.id_entidade
              FROM kolta_mat.fornecedor f
             WHERE f.codigo_fornecedor = ANY (p_fornecedores)),
         en AS MATERIALIZED (
            SELECT e.id_entidade, e.regime_especial
              FROM kolta_ven.entidade e
             WHERE e.id_entidade = ANY (ARRAY(SELECT DISTINCT fo.id_entidade FROM fo)))
    SELECT fo.codigo_fornecedor, en.id_entidade, en.regime_especial
      FROM fo
      JOIN en ON en.id_entidade = fo.id_entidade;
$$;

-- The day's entry-invoice lines of one bulletin, one row per invoice line and
-- purchase order, with the values its printouts show: locality ('DE' when the
-- farm lies in p_uf, else 'FE') and the farm's state, head, unit value, taxed
-- value, weight and credit, each rounded to cents here, once, half away from
-- zero, so every printout and every sum of them shows the same cents.
-- p_localidade 'DE' or 'FE' keeps one locality from the start (null: both).
--
-- A line counts when its invoice is an ordinary one (complemento 0, tipo null)
-- issued that day to the company, it has a live (not cancelled) settlement of
-- a purchase order of the company and slaughter type, and that settlement's
-- lots carry a weight for the line's species. Each invoice line is a row of
-- its own, even when another line of the invoice holds the same values.
--
-- Weight: the lots' weight for a species goes to the invoice's first line of
-- that species (by its identity); further lines of the species carry 0, so no
-- line repeats it.
--
-- Own-state lines: taxed value = the line's value; credit = value x rate.
-- Other-state lines: the producers' ICMS on the species (from their invoices of
-- the order, producer and farm, at the price table's discount for the species
-- in the farm's state, rounded to cents per invoice and species) is added to
-- the value to give the taxed value; the credit is that ICMS with the
-- discount, or without it for a producer under a special regime, or value x
-- rate when there is no producer invoice; and never more than the line's rate
-- on its taxed value. The producers' ICMS counts only when the entry invoice is
-- one of the order's live settlement invoices that is not a complement ('C').
--
-- The day's entry invoices come from the index that leads with the day; the
-- rows that hang from them, their farms too, are read by the keys the day uses
-- (each list through its parent's index) and joined by hashing, so the cost
-- follows the day's purchases, never the years stored before them nor the farms
-- registered: a purchase entered today for an old day, or an old order among the
-- day's, adds its own rows and no others.
--
-- It runs with its owner's rights: below the company policies no key list
-- could reach its index (numeric comparisons are not leakproof) and every call
-- would read the tables whole. So it reads only rows of the company asked for,
-- and nothing when the login user may not see that company.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.linhas_boletim(
    p_data date, p_codigo_empresa numeric, p_grupo_especie numeric,
    p_agrupado numeric, p_tipo_abate text, p_uf text, p_localidade text DEFAULT NULL)
RETURNS TABLE (localidade_uf text, uf text, sequencial_nota_entrada numeric, id_ordem_compra_gado numeric,
               descricao_grupo text, descricao_especie text, quantidade numeric,
               valor_tributado numeric, peso numeric, valor_credito numeric,
               id_item_especie_nota numeric, nota_entrada numeric, id_especie_gado numeric,
               valor_unitario numeric, valor_item numeric, aliquota_icms numeric,
               regime_especial numeric, id_propriedade_rural numeric, id_entidade numeric)
LANGUAGE plpgsql
STABLE
-- The printouts call it outside the fill routines' planning (planejar_dia).
-- The key lists go through their indexes even while the tables are small: a
-- scan comparing every row with the day's list costs the table times the day.
-- Planning the statement costs about as much as running it, so it is planned
-- once per session (PL/pgSQL keeps the plan; generic, as it fits every day).
SET enable_seqscan = off
SET enable_nestloop = off
SET enable_mergejoin = off
SET jit = off
SET max_parallel_workers_per_gather = 0
SET plan_cache_mode = force_generic_plan
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
BEGIN
    IF coalesce(kolta.permissao_empresa(p_codigo_empresa), 0) <> 1 THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH nd AS MATERIALIZED (
            SELECT n.sequencial_nota_entrada, n.nota_entrada, n.id_propriedade_rural, n.codigo_fornecedor
              FROM kolta_mat.nota_entrada n
             WHERE CAST(n.data_emissao AS date) = p_data
               AND n.codigo_empresa = p_codigo_empresa
               AND n.complemento = 0
               AND n.tipo IS NULL),
         -- the day's farms with their state, of the locality asked for; the producers'
         -- invoices that meet a line are of these farms too
         fz AS MATERIALIZED (
            SELECT f.id_propriedade_rural, f.uf
              FROM pkg_boletim_abate.local_propriedades(ARRAY(SELECT DISTINCT id_propriedade_rural FROM nd)) f
             WHERE (p_localidade IS NULL OR (f.uf = p_uf) = (p_localidade = 'DE'))),
         ne AS MATERIALIZED (
            SELECT nd.sequencial_nota_entrada, nd.nota_entrada, nd.id_propriedade_rural, nd.codigo_fornecedor,
                   fz.uf
              FROM nd
              JOIN fz ON fz.id_propriedade_rural = nd.id_propriedade_rural),
         it AS MATERIALIZED (
            SELECT i.id_item_especie_nota, i.sequencial_nota_entrada, i.id_especie_gado, i.quantidade,
                   i.valor_unitario, i.valor_total, i.aliquota_icms,
                   -- the invoice's first line of its species takes the species' weight
                   row_number() OVER (PARTITION BY i.sequencial_nota_entrada, i.id_especie_gado
                                      ORDER BY i.id_item_especie_nota) = 1 AS pesa
              FROM kolta_pec.item_especie_nota i
             WHERE i.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM ne))
               AND i.codigo_empresa = p_codigo_empresa),
         anf AS MATERIALIZED (
            SELECT a.id_acerto, a.sequencial_nota_entrada, a.tipo_nota
              FROM kolta_pec.acerto_nota_fiscal a
             WHERE a.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM ne))
               AND a.codigo_empresa = p_codigo_empresa),
         ent AS MATERIALIZED (
            SELECT * FROM pkg_boletim_abate.produtores_fornecedores(ARRAY(SELECT DISTINCT codigo_fornecedor FROM ne))),
         -- the live settlements, one row per settlement invoice
         ac AS MATERIALIZED (
            SELECT a.id_acerto, a.id_ordem_compra_gado, anf.sequencial_nota_entrada, anf.tipo_nota
              FROM kolta_pec.acerto a
              JOIN anf ON anf.id_acerto = a.id_acerto
             WHERE a.id_acerto = ANY (ARRAY(SELECT id_acerto FROM anf))
               AND a.codigo_empresa = p_codigo_empresa
               AND a.cancelado <> 1),
         oc AS MATERIALIZED (
            SELECT o.id_ordem_compra_gado
              FROM kolta_pec.ordem_compra_gado o
             WHERE o.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM ac))
               AND o.tipo_abate = p_tipo_abate
               AND o.codigo_empresa = p_codigo_empresa),
         al AS MATERIALIZED (
            SELECT a.id_acerto, a.id_lote_abate
              FROM kolta_pec.acerto_lote a
             WHERE a.id_acerto = ANY (ARRAY(SELECT id_acerto FROM ac))
               AND a.codigo_empresa = p_codigo_empresa),
         lta AS MATERIALIZED (
            SELECT l.id_lote_abate, l.id_ordem_compra_gado
              FROM kolta_pec.lote_abate l
             WHERE l.id_lote_abate = ANY (ARRAY(SELECT id_lote_abate FROM al))
               AND l.codigo_empresa = p_codigo_empresa),
         lap AS MATERIALIZED (
            SELECT l.id_lote_abate, l.id_especie_gado_nota, l.peso
              FROM kolta_pec.lote_abate_preco l
             WHERE l.id_lote_abate = ANY (ARRAY(SELECT id_lote_abate FROM al))
               AND l.codigo_empresa = p_codigo_empresa),
         nfp AS MATERIALIZED (
            SELECT n.id_nota_fiscal_produtor, n.id_ordem_compra_gado, n.id_entidade, n.id_propriedade_rural,
                   n.aliquota_icms
              FROM kolta_pec.nota_fiscal_produtor n
             WHERE n.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM oc))
               AND n.codigo_empresa = p_codigo_empresa),
         infp AS MATERIALIZED (
            SELECT i.id_nota_fiscal_produtor, i.id_especie_gado, i.valor
              FROM kolta_pec.item_nota_fiscal_produtor i
             WHERE i.id_nota_fiscal_produtor = ANY (ARRAY(SELECT id_nota_fiscal_produtor FROM nfp))
               AND i.codigo_empresa = p_codigo_empresa),
         -- weights per invoice, order and species, over the live settlements
         s AS (
            SELECT ac.sequencial_nota_entrada, oc.id_ordem_compra_gado, lap.id_especie_gado_nota,
                   sum(lap.peso) AS peso
              FROM ac
              JOIN oc ON oc.id_ordem_compra_gado = ac.id_ordem_compra_gado
              JOIN al ON al.id_acerto = ac.id_acerto
              JOIN lta ON lta.id_lote_abate = al.id_lote_abate
                      AND lta.id_ordem_compra_gado = oc.id_ordem_compra_gado
              JOIN lap ON lap.id_lote_abate = lta.id_lote_abate
             GROUP BY ac.sequencial_nota_entrada, oc.id_ordem_compra_gado, lap.id_especie_gado_nota),
         -- invoice and order pairs linked by a live settlement invoice that is not a complement
         nc AS (
            SELECT DISTINCT ac.sequencial_nota_entrada, ac.id_ordem_compra_gado
              FROM ac
             WHERE ac.tipo_nota <> 'C'),
         -- producers' ICMS per order, producer, farm and species
         icms AS (
            SELECT e.id_ordem_compra_gado, e.id_entidade, e.id_propriedade_rural, e.id_especie_gado,
                   sum(e.icms_especie) AS icms_total,
                   sum(round(e.icms_especie - e.icms_especie * e.desconto_icms / 100, 2)) AS icms_com_desconto
              FROM (SELECT nfp.id_ordem_compra_gado, nfp.id_entidade, nfp.id_propriedade_rural,
                           infp.id_especie_gado, pcg.desconto_icms,
                           sum(infp.valor) * nfp.aliquota_icms / 100 AS icms_especie
                      FROM nfp
                      JOIN infp ON infp.id_nota_fiscal_produtor = nfp.id_nota_fiscal_produtor
                      JOIN fz ON fz.id_propriedade_rural = nfp.id_propriedade_rural
                      JOIN kolta_pec.pauta_compra_gado pcg ON pcg.id_especie_gado = infp.id_especie_gado
                                                          AND pcg.uf = fz.uf
                     GROUP BY nfp.id_nota_fiscal_produtor, nfp.id_ordem_compra_gado, nfp.id_entidade,
                              nfp.id_propriedade_rural, nfp.aliquota_icms, infp.id_especie_gado,
                              pcg.desconto_icms) e
             GROUP BY e.id_ordem_compra_gado, e.id_entidade, e.id_propriedade_rural, e.id_especie_gado),
         linha AS (
            SELECT CASE WHEN ne.uf = p_uf THEN 'DE' ELSE 'FE' END AS localidade_uf, ne.uf::text AS uf,
                   ne.sequencial_nota_entrada, s.id_ordem_compra_gado, gr.descricao::text AS descricao_grupo,
                   es.descricao::text AS descricao_especie, it.quantidade,
                   CASE WHEN ne.uf = p_uf THEN it.valor_total
                        ELSE it.valor_total + coalesce(i.icms_total, 0) END AS tributado,
                   CASE WHEN it.pesa THEN s.peso ELSE 0 END AS peso,
                   CASE WHEN ne.uf = p_uf THEN it.valor_total * it.aliquota_icms / 100
                        ELSE least(CASE WHEN i.icms_total IS NULL THEN it.valor_total * it.aliquota_icms / 100
                                        WHEN coalesce(ent.regime_especial, 0) <> 0 THEN i.icms_total
                                        ELSE i.icms_com_desconto END,
                                   it.aliquota_icms * (it.valor_total + coalesce(i.icms_total, 0)) / 100)
                   END AS credito,
                   it.id_item_especie_nota, ne.nota_entrada, it.id_especie_gado, it.valor_unitario,
                   it.valor_total, it.aliquota_icms, ent.regime_especial, ne.id_propriedade_rural,
                   ent.id_entidade
              FROM ne
              JOIN it ON it.sequencial_nota_entrada = ne.sequencial_nota_entrada
              JOIN kolta_pec.especie_gado es ON es.id_especie_gado = it.id_especie_gado
              JOIN kolta_pec.grupo_especie gr ON gr.id_grupo_especie = es.id_grupo_especie
              JOIN ent ON ent.codigo_fornecedor = ne.codigo_fornecedor
              JOIN s ON s.sequencial_nota_entrada = ne.sequencial_nota_entrada
                    AND s.id_especie_gado_nota = it.id_especie_gado
              LEFT JOIN nc ON nc.sequencial_nota_entrada = ne.sequencial_nota_entrada
                          AND nc.id_ordem_compra_gado = s.id_ordem_compra_gado
              LEFT JOIN icms i ON nc.sequencial_nota_entrada IS NOT NULL
                              AND i.id_ordem_compra_gado = s.id_ordem_compra_gado
                              AND i.id_entidade = ent.id_entidade
                              AND i.id_propriedade_rural = ne.id_propriedade_rural
                              AND i.id_especie_gado = it.id_especie_gado
             WHERE p_agrupado = 0 OR gr.id_grupo_especie = p_grupo_especie)
    SELECT l.localidade_uf, l.uf, l.sequencial_nota_entrada, l.id_ordem_compra_gado, l.descricao_grupo,
           l.descricao_especie, l.quantidade, round(l.tributado, 2), l.peso, round(l.credito, 2),
           l.id_item_especie_nota, l.nota_entrada, l.id_especie_gado,
           CASE WHEN l.localidade_uf = 'DE' THEN l.valor_unitario
                WHEN l.quantidade <> 0 THEN round(l.tributado / l.quantidade, 2) END,
           l.valor_total, l.aliquota_icms, l.regime_especial, l.id_propriedade_rural, l.id_entidade
      FROM linha l;
END;
$$;

-- The head entered on a bulletin's day (Q_Entradas): the quantities on the
-- producers' invoices of the company's purchase orders of that slaughter type
-- slaughtered that day that have a cattle receipt; qtde_dentro from farms in
-- p_uf, qtde_fora from other states, qtde_total both (nulls when none).
-- p_agrupado 1 keeps the species of p_grupo_especie, 0 every species.
--
-- The grouping flag picks the species first: left in the join, the planner
-- cannot tell how many species the flag keeps, guesses one and rereads the
-- day's orders once per species. Planned once per session; the day is found
-- on the order itself, by index. Runs with its owner's rights, as linhas_boletim
-- does, on the rows of the company asked for.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.entradas_dia(
    p_data date, p_grupo_especie numeric, p_agrupado numeric, p_codigo_empresa numeric,
    p_tipo_abate text, p_uf text)
RETURNS TABLE (qtde_dentro numeric, qtde_fora numeric, qtde_total numeric)
LANGUAGE plpgsql
STABLE
ROWS 1
SET plan_cache_mode = force_generic_plan
SET jit = off
SET max_parallel_workers_per_gather = 0
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    v_especies numeric[];
BEGIN
    IF coalesce(kolta.permissao_empresa(p_codigo_empresa), 0) <> 1 THEN
        RETURN;
    END IF;
    SELECT array_agg(especie_gado.id_especie_gado) INTO v_especies
      FROM kolta_pec.grupo_especie, kolta_pec.especie_gado
     WHERE especie_gado.id_grupo_especie = grupo_especie.id_grupo_especie
       AND ((p_agrupado = 0) OR ((p_agrupado = 1) AND (especie_gado.id_grupo_especie = p_grupo_especie)));

    RETURN QUERY
    SELECT sum(CASE WHEN cidade.uf IS NOT DISTINCT FROM p_uf THEN item_nota_fiscal_produtor.quantidade ELSE 0 END),
           sum(CASE WHEN cidade.uf IS NOT DISTINCT FROM p_uf THEN 0 ELSE item_nota_fiscal_produtor.quantidade END),
           sum(item_nota_fiscal_produtor.quantidade)
      FROM kolta_fin.cidade,
           kolta_pec.item_nota_fiscal_produtor,
           kolta_pec.nota_fiscal_produtor,
           kolta_pec.ordem_compra_gado,
           kolta_fin.cep,
           kolta_pec.propriedade_rural
     WHERE ordem_compra_gado.id_ordem_compra_gado = nota_fiscal_produtor.id_ordem_compra_gado
       AND item_nota_fiscal_produtor.id_nota_fiscal_produtor = nota_fiscal_produtor.id_nota_fiscal_produtor
       AND nota_fiscal_produtor.id_propriedade_rural = propriedade_rural.id_propriedade_rural
       AND propriedade_rural.cep = cep.cep
       AND cep.codigo_cidade = cidade.id_cidade
       AND item_nota_fiscal_produtor.id_especie_gado = ANY (v_especies)
       AND ordem_compra_gado.codigo_empresa = p_codigo_empresa
       AND nota_fiscal_produtor.codigo_empresa = p_codigo_empresa
       AND item_nota_fiscal_produtor.codigo_empresa = p_codigo_empresa
       AND ordem_compra_gado.tipo_abate = p_tipo_abate
       AND ordem_compra_gado.data_abate = p_data
       AND EXISTS (SELECT 1 FROM kolta_pec.recebimento_gado rg
                    WHERE rg.id_ordem_compra_gado = ordem_compra_gado.id_ordem_compra_gado
                      AND rg.codigo_empresa = p_codigo_empresa
                      AND ordem_compra_gado.data_abate = p_data);
END;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.linhas_boletim(date, numeric, numeric, numeric, text, text, text),
                          pkg_boletim_abate.entradas_dia(date, numeric, numeric, numeric, text, text)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.linhas_boletim(date, numeric, numeric, numeric, text, text, text),
                         pkg_boletim_abate.entradas_dia(date, numeric, numeric, numeric, text, text)
    TO kolta_user;
