#pragma once
// What a module keeps beside an object of Qt's (a combo box's index of texts,
// the statement that filled it): a child of that object, gone with it, found
// by the object's address. A dynamic property would do the same, but reading
// one compares its name with every declared property of the object's class
// first (a widget has some hundred), and setting one sends the object an
// event: on a screen that loads a document at every step, that was as much as
// the work the kept value saves.
//   class Indice : public ord::Anexo<Indice> {
//    public:
//     explicit Indice(QObject& dono) : Anexo(dono) {}
//   };
//   Indice& i = Indice::em(modelo);          // made the first time
//   if (const Indice* j = Indice::de(&modelo)) ...  // nullptr when none
// Used from the GUI thread only, as the objects it sits beside.
#include <QHash>
#include <QObject>

namespace ord {

template <class T>
class Anexo : public QObject {
 public:
  static T* de(const QObject* dono) { return mapa().value(dono); }
  static T& em(QObject& dono) {
    if (T* a = de(&dono)) return *a;
    T* a = new T(dono);
    mapa().insert(&dono, a);
    return *a;
  }

  Anexo(const Anexo&) = delete;
  Anexo& operator=(const Anexo&) = delete;

 protected:
  explicit Anexo(QObject& dono) : QObject(&dono), dono_(&dono) {}
  // Run while the owner deletes its children: its address is only a key here.
  ~Anexo() override { mapa().remove(dono_); }

 private:
  static QHash<const QObject*, T*>& mapa() {
    static QHash<const QObject*, T*> m;
    return m;
  }

  const QObject* dono_;
};

}  // namespace ord
