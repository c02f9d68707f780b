#pragma once
// The codes and names a file writer takes from the reference tables (NCM,
// CFOP, units, tax situations, cities...), each read once per run: an
// invoice of a thousand items names the same few rows over and over.
#include <QHash>
#include <QString>

#include "platform/banco.h"

namespace arquivos_fiscais {

enum class Ref {
  Origem,       // ORIGEM.COD_ORIGEM
  CstIcms,      // CST_ICMS.COD_CST_ICMS
  MotivoDeson,  // MOTIVO_DESON_ICMS.Motivo_Deson_ICMS
  CstIpi,       // CST_IPI.COD_CST_IPI
  Celi,         // CELI.COD
  CstPis,       // CST_PIS.COD_CST_PIS
  CstCofins,    // CST_COFINS.COD_CST_COFINS
  Ncm,          // NCM.NCM
  Cest,         // CEST.CEST
  Cfop,         // CFOP.CFOP
  Unidade,      // UNIDADES.Unidade
  Cidade,       // CIDADES.Cidade
  Uf,           // ESTADOS.UF
  CodEstado,    // ESTADOS.Cod_Estado
  Pais,         // PAIS.Pais
  Crt,          // CRT.Descricao
};

class Referencias {
 public:
  explicit Referencias(ord::Banco& b) : banco_(b) {}

  // The text of the row with that key, deleted or not; empty for key 0, a
  // key without a row or a NULL. A statement that fails throws ord::ErroBanco.
  QString texto(Ref ref, qint64 id);
  // Reads at once the rows whose keys the subquery gives (one column of keys).
  void carregar(Ref ref, const QString& subconsulta, const ord::Params& p);

 private:
  static quint64 chave(Ref ref, qint64 id) { return (static_cast<quint64>(ref) << 56) ^ static_cast<quint64>(id); }
  ord::Banco& banco_;
  QHash<quint64, QString> textos_;
};

}  // namespace arquivos_fiscais
