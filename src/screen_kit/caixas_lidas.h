#pragma once
// A frame's boxes as a save reads them (lerCaixas): each column box of a
// register component with the value its rule gave. The typed row a document
// module writes is built from these by box (the ui pointer, so a misnamed box
// does not compile), so each box is read and refused once, before the save's
// transaction, and no column name is spelt again to find its value.
#include <QDate>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace ord {

class ControleCadastro;

class CaixasLidas {
 public:
  // The value read from a box: its column's value, null when the empty box
  // writes nothing or NULL. A box the frame does not read as a column stops
  // the program: a slip of the screen, never of the user, that would
  // otherwise write 0 or an empty text unnoticed.
  QVariant valor(const QWidget* caixa) const;
  double numero(const QWidget* caixa) const { return valor(caixa).toDouble(); }
  qint64 chave(const QWidget* caixa) const { return valor(caixa).toLongLong(); }
  QString texto(const QWidget* caixa) const { return valor(caixa).toString(); }
  QDate data(const QWidget* caixa) const { return valor(caixa).toDate(); }
  bool marca(const QWidget* caixa) const { return valor(caixa).toLongLong() != 0; }
  // Nothing for a null value.
  template <class T>
  std::optional<T> opcional(const QWidget* caixa) const {
    const QVariant v = valor(caixa);
    return v.isNull() ? std::nullopt : std::optional<T>(v.value<T>());
  }

 private:
  friend std::optional<CaixasLidas> lerCaixas(ControleCadastro& cadastro);
  std::vector<std::pair<const QWidget*, QVariant>> lidas_;
};

// The component's column boxes read by their rules, in their order, as its
// save reads them (ControleCadastro::valorDaCaixa): nothing after the first
// box that refuses its text (told, naming it, the focus in it).
std::optional<CaixasLidas> lerCaixas(ControleCadastro& cadastro);

}  // namespace ord
