/*
 * Turns keys of the reference tables into their texts through one cache that all the tables share.
 * A single lookup fills the cache on demand, and a bulk load fills it ahead so that later lookups
 * need no query.
 */
#include "fiscal_files/referencias.h"

namespace arquivos_fiscais {

namespace {

struct Tabela {
  const char* nome;
  const char* chave;
  const char* coluna;
};

// In the order of Ref.
constexpr Tabela kTabelas[] = {
    {"ORIGEM", "ID_ORIGEM", "COD_ORIGEM"},
    {"CST_ICMS", "ID_CST_ICMS", "COD_CST_ICMS"},
    {"MOTIVO_DESON_ICMS", "ID_MOTIVO_DESON_ICMS", "Motivo_Deson_ICMS"},
    {"CST_IPI", "ID_CST_IPI", "COD_CST_IPI"},
    {"CELI", "ID_CELI", "COD"},
    {"CST_PIS", "ID_CST_PIS", "COD_CST_PIS"},
    {"CST_COFINS", "ID_CST_COFINS", "COD_CST_COFINS"},
    {"NCM", "ID_NCM", "NCM"},
    {"CEST", "ID_CEST", "CEST"},
    {"CFOP", "ID_CFOP", "CFOP"},
    {"UNIDADES", "ID_Unidade", "Unidade"},
    {"CIDADES", "ID_CIDADE", "Cidade"},
    {"ESTADOS", "ID_ESTADO", "UF"},
    {"ESTADOS", "ID_ESTADO", "Cod_Estado"},
    {"PAIS", "ID_PAIS", "Pais"},
    {"CRT", "ID_CRT", "Descricao"},
};

// Ref is used as the index, so a new value needs its row at the same position, or the lookup reads
// another table.
const Tabela& tabela(Ref ref) { return kTabelas[static_cast<int>(ref)]; }

// The key column fills %1 twice, and the trailing blank lets the callers append "= ?" or "IN (".
QString select(const Tabela& t) {
  return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 ")
      .arg(QString::fromLatin1(t.chave), QString::fromLatin1(t.coluna), QString::fromLatin1(t.nome));
}

}  // namespace

QString Referencias::texto(Ref ref, qint64 id) {
  if (id == 0) return {};
  const quint64 k = chave(ref, id);
  const auto it = textos_.constFind(k);
  if (it != textos_.constEnd()) return *it;
  QString r;
  banco_.percorrer(select(tabela(ref)) + QStringLiteral("= ?"), {id}, [&](const ord::Linha& l) {
    r = l.valor(1).isNull() ? QString() : l.valor(1).toString();
    return false;
  });
  // Stores the empty text of a missing row too, so that key is not queried again.
  textos_.insert(k, r);
  return r;
}

void Referencias::carregar(Ref ref, const QString& subconsulta, const ord::Params& p) {
  banco_.percorrer(select(tabela(ref)) + QStringLiteral("IN (") + subconsulta + QLatin1Char(')'), p,
                   [&](const ord::Linha& l) {
                     // A later load overwrites the text already held for the same key.
                     textos_.insert(chave(ref, l.valor(0).toLongLong()),
                                    l.valor(1).isNull() ? QString() : l.valor(1).toString());
                     return true;
                   });
}

}  // namespace arquivos_fiscais
