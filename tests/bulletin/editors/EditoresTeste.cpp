/*
 * Sets up one test database and lets the tests reach it by two paths over a single session. The
 * tests' own SQL runs on the raw handle, while the module's queries find the same handle through
 * the alias Data_Base. Message boxes are answered from a queue and their texts kept, through a
 * hook that is global and so has to be removed at the end. The constructor stores no bulletins, so
 * recria() must run before a test chooses or selects one.
 */
#include "tests/bulletin/editors/EditoresTeste.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "tests/bulletin/support/NavegadorTeste.h"

using testsupport::TestDatabase;

EditoresTeste::EditoresTeste(const QString &tag) : m_db(tag), m_conn(m_db.connect())
{
    TestDatabase::exec(m_conn.get(), "call pkg_kolta.set_empresa(1)");
    m_base = std::make_unique<platform::Database>();
    m_base->setAlias(QStringLiteral("Data_Base"));
    m_base->adoptHandle(m_conn.get());
    platform::DialogPoint::setMessageResponder([this](const platform::MessageRequest &r) {
        // The text is recorded before the answer is taken, so a box also counts when no answer was
        // queued for it.
        mensagens << r.text;
        return respostas.isEmpty() ? int(platform::mrOk) : respostas.takeFirst();
    });
}

EditoresTeste::~EditoresTeste()
{
    // The responder holds this object's pointer and must not outlive it.
    platform::DialogPoint::setMessageResponder({});
    platform::DialogPoint::setModalResponder({});
    // The Database works on m_conn's handle, so it goes while that connection is still open.
    m_base.reset();
}

void EditoresTeste::recria()
{
    mensagens.clear();
    respostas.clear();
    // The keys inserted below are fixed, so the old rows have to go first for this to run again
    // before another test.
    exec("delete from kolta_pec.boletim_abate where id_boletim_abate in (901, 902)");
    exec("insert into kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, data, numero, ano,"
         " id_grupo_especie, agrupado_grupo_especie, tipo_abate, observacao)"
         " values (901, 1, date '2026-03-10', 41, 2026, 1, 1, 'P', 'sem ocorrências'),"
         "        (902, 1, date '2026-03-10', 42, 2026, 2, 1, 'P', null)");
    // The figures agree with each other: 10 x 2500 = 25000 and 4 x 2100 = 8400.
    exec("insert into kolta_pec.rel_boletim_abate (id_rel_boletim_abate, id_boletim_abate, localidade_uf,"
         " descricao_especie_grupo, descricao_especie_gado, quantidade, valor_unitario, valor_total, peso, valor_credito)"
         " values (1, 901, 'DE', 'BOVINOS', 'BOI', 10, 2500, 25000, 5400.5, 3000),"
         "        (2, 901, 'FE', 'BOVINOS', 'VACA', 4, 2100, 8400, 1650, 588)");
    // The first document number is 300 characters long (10 repeated 30 times), so a test can tell
    // whether saving another column cuts it.
    exec("insert into kolta_pec.rel_demonstrativo_icms (id_rel_demonstrativo_icms, id_boletim_abate, data_icms,"
         " especie_icms, serie_icms, documento_icms, cidade_icms, uf, base_calculo, aliquota_icms, icms_pago,"
         " numero_nfe, serie, valor_operacao, icms_incidente, conta_grafica)"
         " values (1, 901, date '2026-03-09', 'GNRE', 'U', repeat('1234567890', 30), 'CAMPO GRANDE', 'MS',"
         "         8400, 12, 1008, 5501, '1', 8400, 1008, 1008),"
         "        (2, 901, date '2026-03-09', 'DARE', 'A', '778', 'DOURADOS', 'MS',"
         "         2100, 7, 147, 5502, '1', 2100, 147, 147)");
    // New lines draw their identifiers past the fixture's.
    exec("select setval('kolta_pec.sq_rel_boletim_abate', 100), setval('kolta_pec.sq_rel_demonstrativo_icms', 100)");
}

void EditoresTeste::escolhe(NavegadorTeste &navegador, double idBoletim)
{
    // Must stay the date recria() stores, since it is both ends of the period listed.
    const QDate dia(2026, 3, 10);
    navegador.escolhe(dia, dia, QStringLiteral("ID_BOLETIM_ABATE"), idBoletim);
}

// Reads through the module's alias, so it sees what the editors saved. The bulletin must exist,
// because the record is taken from the query's current row.
bulletin::SelecaoImpressao EditoresTeste::selecao(double idBoletim) const
{
    platform::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.sql().setLines({QStringLiteral("select b.*, g.descricao descricao_grupo_especie"),
                      QStringLiteral("from kolta_pec.boletim_abate b"),
                      QStringLiteral("join kolta_pec.grupo_especie g on g.id_grupo_especie = b.id_grupo_especie"),
                      QStringLiteral("where b.id_boletim_abate = :id")});
    q.paramByName(QStringLiteral("id")).setAsFloat(idBoletim);
    q.open();
    bulletin::SelecaoImpressao s;
    s.boletim = platform::Record::fromCurrent(q);
    s.empresaSessao = 1;
    return s;
}

void EditoresTeste::exec(const QByteArray &sql) const
{
    TestDatabase::exec(m_conn.get(), sql);
}

QString EditoresTeste::valor(const QByteArray &sql) const
{
    const auto r = TestDatabase::exec(m_conn.get(), sql);
    return PQntuples(r.get()) == 0 ? QString() : QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

// The connection lasts for this one statement, which commits on its own unless the SQL opens a
// transaction. It would wait on a row m_conn keeps locked.
void EditoresTeste::execOutraSessao(const QByteArray &sql) const
{
    const auto outra = m_db.connect();
    TestDatabase::exec(outra.get(), sql);
}

void EditoresTeste::posta(platform::Query &linhas)
{
    platform::runGuarded(nullptr, [&] { linhas.post(); });
}
