#include "bulletin/forms/GravacaoImediata.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <optional>

namespace bulletin {

namespace {

// Runs `restaura` when its scope is left without `feito`. Never throws: it runs while
// the server's refusal travels on, and a second failure would add nothing to it.
class RestauraSeFalhar {
public:
    explicit RestauraSeFalhar(const std::function<void()> &restaura) : m_restaura(restaura) {}
    ~RestauraSeFalhar()
    {
        if (feito || !m_restaura)
            return;
        try {
            m_restaura();
        } catch (...) {
        }
    }
    RestauraSeFalhar(const RestauraSeFalhar &) = delete;
    RestauraSeFalhar &operator=(const RestauraSeFalhar &) = delete;
    bool feito = false;

private:
    const std::function<void()> &m_restaura;
};

} // namespace

void GravaCache(platform::Query &tabela, const std::function<void()> &restaura)
{
    platform::Database &db = tabela.database();
    {
        RestauraSeFalhar desfaz(restaura);
        // Declared after `desfaz`: rolled back before the dataset is restored.
        std::optional<platform::Transaction> transacao;
        if (!db.inTransaction())
            transacao.emplace(db);
        tabela.applyUpdates();
        if (transacao)
            transacao->commit();
        desfaz.feito = true;
    }
    tabela.commitUpdates();
}

} // namespace bulletin
