#include "platform/arquivo_texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdint>
#include <cstring>

#include "platform/cp1252.h"
#ifdef ORDANIX_COSTURA_FALHAS
#include "platform/costura.h"
#endif

namespace ord {

namespace {

constexpr qsizetype kBloco = 64 * 1024;

// Whether every character is printable ASCII (0x20 to 0x7E), their bytes
// written to destino as it goes. Four characters at a time: each 16-bit
// lane is tested for a high bit (0x80 and up), a borrow below 0x20 and a
// carry at 0x7F, with no lane's arithmetic reaching the next one's but
// where a lane already fails.
bool imprimivelAscii(QStringView texto, char* destino) {
  constexpr std::uint64_t kAlto = 0x8000800080008000ULL;
  const char16_t* p = texto.utf16();
  const char16_t* const fim = p + texto.size();
  std::uint64_t fora = 0;
  // The lanes' order in a word is the little-endian one.
  for (; Q_BYTE_ORDER == Q_LITTLE_ENDIAN && fim - p >= 4; p += 4, destino += 4) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    fora |= x & 0xFF80FF80FF80FF80ULL;                     // 0x80 and up
    fora |= (x - 0x0020002000200020ULL) & ~x & kAlto;      // below 0x20
    fora |= (x + 0x7F817F817F817F81ULL) & kAlto;           // 0x7F
    const auto b = static_cast<std::uint32_t>((x & 0xFF) | ((x >> 8) & 0xFF00) | ((x >> 16) & 0xFF0000) |
                                              ((x >> 24) & 0xFF000000));
    std::memcpy(destino, &b, sizeof b);
  }
  for (; p < fim; ++p) {
    fora |= static_cast<char16_t>(*p - 0x20) >= 0x5F ? 1 : 0;
    *destino++ = static_cast<char>(*p);
  }
  return fora == 0;
}

QString& pastaAreaTrabalhoDefinida() {
  static QString pasta;
  return pasta;
}

// The failure, with the path as the user's system writes it and the reason.
[[noreturn]] void falha(const char* texto, const QString& caminho, const QString& motivo = {}) {
  QString t = QString::fromUtf8(texto).arg(QDir::toNativeSeparators(caminho));
  if (!motivo.isEmpty()) t += QStringLiteral(": ") + motivo;
  throw ErroArquivo(t);
}

}  // namespace

ArquivoTexto::ArquivoTexto(const QString& caminho) : caminho_(caminho), arquivo_(caminho) {
  const QString pasta = QFileInfo(caminho).absolutePath();
  if (!QDir().mkpath(pasta)) {
    falha("Não foi possível criar a pasta %1.", pasta);
  }
  if (!arquivo_.open(QIODevice::WriteOnly)) {
    falha("Não foi possível criar o arquivo %1", caminho, arquivo_.errorString());
  }
}

ArquivoTexto::~ArquivoTexto() {
  if (arquivo_.isOpen()) arquivo_.cancelWriting();
}

void ArquivoTexto::escreverLinha(const QString& linha) {
#ifdef ORDANIX_COSTURA_FALHAS
  try {
    costura::interno::antesDaLinha();
  } catch (const ErroArquivo&) {
    falhou_ = true;
    throw;
  }
#endif
  ++linhas_;
  // Most lines are printable ASCII (codes, amounts, names without accents):
  // their bytes are their characters, with nothing to compose, replace or
  // refuse, in one pass. Any other line takes the way below.
  const qsizetype antes = buffer_.size();
  buffer_.resize(antes + linha.size() + 2);
  char* d = buffer_.data() + antes;
  if (imprimivelAscii(QStringView(linha), d)) {
    d += linha.size();
    *d++ = '\r';
    *d = '\n';
    if (buffer_.size() >= kBloco) gravarBuffer();
    return;
  }
  buffer_.truncate(antes);
  // A letter sent decomposed (a vowel and then its accent, as some systems
  // and web forms send "é") is composed first: the code page holds it whole.
  const QString composta = compostoParaArquivo(linha);
  const QStringView texto(composta);
  // One byte per character, then CR LF.
  const qsizetype inicio = buffer_.size();
  buffer_.resize(inicio + texto.size() + 2);
  char* const comeco = buffer_.data() + inicio;
  char* fim = cp1252::codificar(texto, comeco);
  // The layouts take no control character (a tab or a stray code pasted into
  // a name): each is written as a blank, and only the line's own end breaks it.
  // A "?" that is no "?" of the text is a character the code page lacks.
  for (char* p = comeco; p < fim; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b < 0x20 || b == 0x7F) *p = ' ';
    else if (b == '?' && texto[p - comeco] != QLatin1Char('?')) recusarCaractere(texto, p - comeco);
  }
  *fim++ = '\r';
  *fim = '\n';
  if (buffer_.size() >= kBloco) gravarBuffer();
}

void ArquivoTexto::recusarCaractere(QStringView texto, qsizetype posicao) {
  falhou_ = true;
  throw ErroArquivo(QStringLiteral("O arquivo %1 não foi gerado: o caractere %2, na linha %3 (\"%4\"), não pode ser "
                                   "gravado neste arquivo (Windows-1252). Corrija o texto e gere o arquivo de novo.")
                        .arg(QDir::toNativeSeparators(caminho_), descreverCaractere(texto, posicao))
                        .arg(linhas_)
                        .arg(texto.left(40).toString()));
}

void ArquivoTexto::gravarBuffer() {
  if (buffer_.isEmpty()) return;
  if (arquivo_.write(buffer_) != buffer_.size()) {
    falhou_ = true;
    falha("Não foi possível gravar o arquivo %1", caminho_, arquivo_.errorString());
  }
  buffer_.truncate(0);
}

void ArquivoTexto::concluir() {
  if (!falhou_) gravarBuffer();
#ifdef ORDANIX_COSTURA_FALHAS
  if (!falhou_) costura::interno::antesDeRenomear();
#endif
  if (falhou_ || !arquivo_.commit()) {
    falha("Não foi possível gravar o arquivo %1", caminho_, arquivo_.errorString());
  }
}

QString compostoParaArquivo(const QString& texto) {
  for (const QChar c : texto) {
    if (c.unicode() >= 0x300 && c.isMark()) return texto.normalized(QString::NormalizationForm_C);
  }
  return texto;
}

qsizetype foraDoArquivo(QStringView texto) {
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (!cp1252::contem(texto[i].unicode())) return i;
  }
  return -1;
}

QString descreverCaractere(QStringView texto, qsizetype posicao) {
  const bool par = texto[posicao].isHighSurrogate() && posicao + 1 < texto.size() &&
                   texto[posicao + 1].isLowSurrogate();
  const char32_t codigo = par ? QChar::surrogateToUcs4(texto[posicao], texto[posicao + 1]) : texto[posicao].unicode();
  // A lone half or a mark alone shows nothing readable between the quotes.
  const QString visto = texto[posicao].isSurrogate() && !par ? QString() : texto.mid(posicao, par ? 2 : 1).toString();
  return QStringLiteral("\"%1\" (U+%2)")
      .arg(visto, QString::number(static_cast<uint>(codigo), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

QString nomeArquivoSeguro(const QString& parte) {
  static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
  QString r;
  r.reserve(parte.size());
  for (const QChar c : parte) {
    r.append(proibidos.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F ? QLatin1Char('_') : c);
  }
  if (r == QLatin1String(".") || r == QLatin1String("..")) r.fill(QLatin1Char('_'));
  return r;
}

QString pastaAreaTrabalho() {
  const QString& definida = pastaAreaTrabalhoDefinida();
  return definida.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : definida;
}

void definirPastaAreaTrabalho(const QString& pasta) { pastaAreaTrabalhoDefinida() = pasta; }

bool publicarCopia(const QString& arquivo, const QString& pasta, const QString& nome,
                   const QString& padraoAntigos) {
  const QDir dir(pasta);
  if (pasta.isEmpty() || !dir.exists()) return false;
  const QString destino = dir.filePath(nome);
  QFile origem(arquivo);
  if (!origem.open(QIODevice::ReadOnly)) {
    falha("Não foi possível ler o arquivo %1", arquivo, origem.errorString());
  }
  const QByteArray conteudo = origem.readAll();
  QSaveFile copia(destino);
  if (!copia.open(QIODevice::WriteOnly) || copia.write(conteudo) != conteudo.size() || !copia.commit()) {
    falha("Não foi possível copiar o arquivo para %1", destino, copia.errorString());
  }
  for (const QString& antigo : dir.entryList({padraoAntigos}, QDir::Files | QDir::Hidden)) {
    if (antigo != nome) QFile::remove(dir.filePath(antigo));
  }
  return true;
}

}  // namespace ord
