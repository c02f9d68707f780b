#pragma once
// Inside the item tax module: one run of a computation over an ItemFiscal,
// and the arithmetic of values that may not have been readable.
#include <QString>

#include <initializer_list>
#include <optional>

#include "invoicing/mdl_impostos_item.h"
#include "platform/erro.h"

namespace MDL_IMPOSTOS_ITEM::detalhe {

// The boxes by control name, so that a misspelt name does not compile.
namespace cx {
#define ORD_CAIXA(nome) inline const QString nome = QStringLiteral(#nome);
ORD_CAIXA(txt_Qtde)
ORD_CAIXA(txt_ValorUnitario)
ORD_CAIXA(txt_ValorTotal)
ORD_CAIXA(txt_ValorDesconto_Item)
ORD_CAIXA(txt_OutrosItem)
ORD_CAIXA(txt_ValorFreteItem)
ORD_CAIXA(txt_ValorSeguroItem)
ORD_CAIXA(txt_PercentReducao)
ORD_CAIXA(txt_BaseCalcICMSItem)
ORD_CAIXA(txt_ICMS)
ORD_CAIXA(txt_ValICMSItem)
ORD_CAIXA(txt_BC_IPI_Item)
ORD_CAIXA(txt_BC_PIS_Item)
ORD_CAIXA(txt_vl_BC_COFINS_Item)
ORD_CAIXA(txt_Aliq_Deson_ICMS)
ORD_CAIXA(txt_vl_icms_deson_item)
ORD_CAIXA(txt_Valor_BC_ICMS_UF_Dest)
ORD_CAIXA(txt_aliq_fcp)
ORD_CAIXA(txt_Valor_ICMS_FCP_UF_Dest)
ORD_CAIXA(txt_Aliq_ICMS_InterEstadual)
ORD_CAIXA(txt_Aliq_Inter_ICMS_UF_Dest)
ORD_CAIXA(txt_Aliq_Provisorio_Part_ICMS)
ORD_CAIXA(txt_Valor_ICMS_InterUF_Dest)
ORD_CAIXA(txt_Valor_ICMS_InterUF_Remet)
ORD_CAIXA(txt_N17b_Aliq_ICMS_FCP)
ORD_CAIXA(txt_N17c_Val_ICMS_FCP)
ORD_CAIXA(cbo_CFOP_Item)
ORD_CAIXA(cbo_mod_BC_ICMS_ST)
ORD_CAIXA(txt_IPI)
ORD_CAIXA(txt_vl_IPI_Item)
ORD_CAIXA(txt_PISItem)
ORD_CAIXA(txt_vl_PIS_Item)
ORD_CAIXA(txt_COFINSItem)
ORD_CAIXA(txt_vl_COFINS_Item)
ORD_CAIXA(txt_aliquota_MVA_ST)
ORD_CAIXA(txt_aliquota_Red_ST)
ORD_CAIXA(txt_CalcICMSSubstitItem)
ORD_CAIXA(txt_ICMSSubs)
ORD_CAIXA(txt_ValICMSSubstitItem)
ORD_CAIXA(txt_N23a_vBC_FCP_ST)
ORD_CAIXA(txt_N23b_Aliq_FCP_ST)
ORD_CAIXA(txt_N23d_VL_FCP_ST)
ORD_CAIXA(cbo_NCM)
ORD_CAIXA(cbo_CRT)
ORD_CAIXA(cbo_OrigemMP)
ORD_CAIXA(txt_aliq_II_item)
ORD_CAIXA(txt_vl_II_Item)
ORD_CAIXA(txt_BC_II_Item)
ORD_CAIXA(txt_vl_desp_adu)
ORD_CAIXA(txt_Valor_AFRMM)
ORD_CAIXA(txt_BaseCalcICMSItem_AntesRed)
ORD_CAIXA(txt_aliq_icms_SN)
ORD_CAIXA(txt_vl_cred_icms_SN)
ORD_CAIXA(txt_PedidoCliente)
ORD_CAIXA(txt_ItemPedidoCliente)
ORD_CAIXA(txt_InfAdProd)
ORD_CAIXA(cbo_finalidade_emissao)
ORD_CAIXA(cbo_consumidor_final)
#undef ORD_CAIXA
}  // namespace cx

// A number that may have failed to be read or computed. Arithmetic with a
// failed operand fails, and so does a division by zero or an overflow, so a
// statement written as one expression is passed over as a whole.
class Num {
 public:
  Num() = default;
  Num(double v) : v_(v) {}  // NOLINT: numbers mix freely with plain doubles
  Num(std::optional<double> v) : v_(v) {}

  bool ok() const { return v_.has_value(); }
  double operator*() const { return *v_; }
  const std::optional<double>& opcional() const { return v_; }

  friend Num operator+(Num a, Num b) { return a.ok() && b.ok() ? finito(*a + *b) : Num(); }
  friend Num operator-(Num a, Num b) { return a.ok() && b.ok() ? finito(*a - *b) : Num(); }
  friend Num operator*(Num a, Num b) { return a.ok() && b.ok() ? finito(*a * *b) : Num(); }
  friend Num operator/(Num a, Num b) { return a.ok() && b.ok() && *b != 0 ? finito(*a / *b) : Num(); }

 private:
  static Num finito(double v);
  std::optional<double> v_;
};

// A condition; nothing when it could not be evaluated.
using Cond = std::optional<bool>;
Cond maior(Num a, Num b);
Cond igual(Num a, Num b);
// All of them, each evaluated: one that cannot be makes the whole condition unevaluable.
Cond todos(std::initializer_list<Cond> condicoes);
Cond nao(Cond a);
// A condition that cannot be evaluated counts as holding.
inline bool vale(Cond c) { return c.value_or(true); }
// The first character of a text compared with a digit as a number: an empty
// text or one beginning with anything but a digit cannot be compared.
Cond primeiroDigito(const QString& texto, int digito);

// Texts of a number; nothing when the number failed.
std::optional<QString> simples(Num v);
std::optional<QString> centavos(Num v);
std::optional<QString> quatroCasas(Num v);
// The number its cents text stands for.
Num emCentavos(Num v);

class Execucao {
 public:
  Execucao(ItemFiscal& item, ConsultasImpostos* consultas);

  ItemFiscal& item;
  ConsultasImpostos* consultas;  // nullptr for the computations that look nothing up
  Resultado resultado;

  QString texto(const QString& caixa) const { return item.textos.value(caixa); }
  Num numero(const QString& caixa) const;
  bool numerico(const QString& caixa) const { return numero(caixa).ok(); }
  // Writes a box; a failed value leaves the box as it is. A new text in
  // txt_Qtde runs the quantity's recalculation at once, as typing would.
  void escrever(const QString& caixa, const std::optional<QString>& texto);
  void aviso(const QString& texto, ord::Icone icone, const QString& titulo);

  // A lookup: its answer, or nothing when the database failed. The first
  // failure of a run is told to the user; the lookups after it would only
  // repeat it.
  template <class F>
  auto consultar(F&& f) -> std::optional<decltype(f(*consultas))> {
    try {
      return f(*consultas);
    } catch (const ord::Erro& falha) {
      if (!falhou_) aviso(falha.texto(), ord::Icone::Critico, QStringLiteral("ERRO."));
      falhou_ = true;
      return std::nullopt;
    }
  }

  // The result: the boxes whose text differs from when the run began.
  Resultado terminar();

 private:
  QHash<QString, QString> inicial_;
  bool falhou_ = false;
};

// The steps, working on a run so that they nest.
void baseItens(Execucao& x);
void icmsItem(Execucao& x);
void icmsStItem(Execucao& x);
void ipiItem(Execucao& x);
void pisItem(Execucao& x);
void cofinsItem(Execucao& x);
void moduloImportacao(Execucao& x);
void recalcular(Execucao& x, Recalculo r, const Perguntar& perguntar);

// The customer's state, the NCM and its ST flag, as the ST computation and the
// discovery read them at each run.
void lerSituacaoNcm(Execucao& x);

// Which ST computation the item falls under. tipoCalcSt is asked (and
// Tipo_Calc_ST refreshed) only for a final consumer that pays ICMS in another
// state with ST for the NCM.
enum class CaminhoSt { Nenhum, Convencional, Convenio5217, MvaAjustada4, MvaAjustada, MvaOriginal };
CaminhoSt caminhoSt(Execucao& x, bool* consumidorFinalComSt = nullptr);

}  // namespace MDL_IMPOSTOS_ITEM::detalhe
