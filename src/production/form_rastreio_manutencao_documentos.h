#pragma once
// The documents of the maintenance record open on its screen: its PDF and
// JPG files, stored whole in the database, listed (a register component
// each, the record as parent, never deleted from here) and shown in the
// viewers. The screen keeps the records; this part, what is stored with one.
#include <QObject>

#include <functional>

class QAbstractButton;
class QTreeView;

namespace ord {
class ControleCadastro;
}

class DocumentosManutencao : public QObject {
 public:
  struct Controles {
    QTreeView* Lstv_Documentos;
    QTreeView* Lstv_Imagens;
    QAbstractButton* cmd_AdicionarDocumento;
    QAbstractButton* cmd_AdicionarImagem;
  };
  DocumentosManutencao(const Controles& controles, QObject* dono);

  // The screen's load: both lists ready, with no record.
  void iniciar();
  // The record whose documents are listed and added to (0: none).
  void definirManutencao(qint64 id);
  qint64 manutencao() const;

  // Reads the file and stores it as a document of the current record; false
  // (after telling the user) when nothing was stored.
  bool SALVAR_DOCUMENTO(const QString& caminho, const QString& nome, const QString& tipo);
  void CARREGA_LISTVIEW_DOCUMENTOS(const QString& tipo);
  // Shows the stored document in the viewer of its type, from a private
  // temporary file removed once the viewer has read it.
  void PREVIEW_ARQUIVO(qint64 idDocumento);

  void cmd_AdicionarDocumento_Click();
  void cmd_AdicionarImagem_Click();
  void Lstv_Documentos_DblClick() { previewSelecionado(*documentos_); }
  void Lstv_Imagens_DblClick() { previewSelecionado(*imagens_); }

  // How a preview is shown: the viewer of the type with the file's path. Tests put their own.
  std::function<bool(const QString& caminho, const QString& tipo)> visualizar;

 private:
  ord::ControleCadastro* montar(QTreeView* lista, const QString& tipo);
  void adicionarDocumento(const QString& filtro, const QString& prompt, const QString& titulo, const QString& tipo);
  void previewSelecionado(const ord::ControleCadastro& documentos);
  qint64 limiteDocumento() const;

  ord::ControleCadastro* documentos_ = nullptr;  // PDF
  ord::ControleCadastro* imagens_ = nullptr;     // JPG
};
