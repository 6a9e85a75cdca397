#pragma once

namespace platform {
class Query;
}

// Whether the current record differs from what is stored: in edit state a non-blob
// field whose value, as text, differs from its stored one; in insert state a non-blob
// field that is not null; in both a blob field written since the last post.
bool RegistroAlterado(const platform::Query &tabela);
