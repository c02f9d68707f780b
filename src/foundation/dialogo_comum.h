#pragma once
// The open/save file dialog that screens keep as a control of their own. Its
// properties keep their values between uses: each use sets what it needs and
// finds the rest (title, starting folder...) as the previous use left it.
#include <QString>
#include <QWidget>

class DialogoComum : public QWidget {
  Q_OBJECT

 public:
  // Invisible, like any dialog holder: the control only shows its dialogs.
  explicit DialogoComum(QWidget* parent = nullptr);

  QString FileName;     // the chosen file's full path
  QString DialogTitle;
  QString Filter;       // "Description|pattern|Description|pattern..."
  QString InitDir;      // the starting folder

  // Modal. True when the user chose a file, which FileName then holds; a
  // cancelled dialog leaves FileName as it was.
  bool ShowOpen();
  bool ShowSave();
};
