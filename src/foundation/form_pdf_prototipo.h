#pragma once
// PDF files kept whole inside the database: store a file under a name, list
// the stored documents, show one in the PDF viewer, save one back to a file.
// A window of its own; no menu entry opens it.
#include <QByteArray>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class Form_PDF_PROTOTIPO;
}

class Form_PDF_PROTOTIPO : public QWidget {
  Q_OBJECT

 public:
  explicit Form_PDF_PROTOTIPO(QWidget* parent = nullptr);
  ~Form_PDF_PROTOTIPO() override;

  qint64 ID_DOCUMENTO_ATUAL() const { return idDocumentoAtual_; }

  // Stores the file named in the path box under the typed name. False, after
  // telling the user why, when nothing was stored.
  bool SALVAR_PDF();
  void ADICIONA_CAMINHO_IMAGEM();
  void Exportar_Documento_Direto();
  void CARREGA_LISTVIEW_DOCS();
  void Visualizar_PDF_NA_TELA();

 public Q_SLOTS:
  void Form_Load();
  void ListView_Docs_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

 private:
  // The selected document's bytes; nothing (after a message) when no document
  // is selected or it cannot be read.
  std::optional<QByteArray> documentoSelecionado();

  std::unique_ptr<Ui::Form_PDF_PROTOTIPO> ui;
  qint64 idDocumentoAtual_ = 0;
};
