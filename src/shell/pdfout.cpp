#include "shell/pdfout.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace m6::pdf {

namespace {

// Metadata of our own, without the date and the random id Qt would write.
QByteArray xmp(const QString& title) {
    const QString t = title.toHtmlEscaped();
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
               "</rdf:Description>\n"
               "</rdf:RDF>\n"
               "</x:xmpmeta>\n"
               "<?xpacket end='w'?>\n")
        .arg(t)
        .toUtf8();
}

} // namespace

QByteArray settled(QByteArray pdf) {
    // "/CreationDate (D:20261213093500+09'00')": the digits become the first
    // moment of 2000, each digit for a digit.
    static const QByteArray fixed("20000101000000");
    for (const QByteArray& key : {QByteArray("/CreationDate ("), QByteArray("/ModDate (")}) {
        qsizetype at = pdf.indexOf(key);
        while (at >= 0) {
            qsizetype i = at + key.size();
            if (pdf.mid(i, 2) == "D:")
                i += 2;
            for (qsizetype k = 0; i < pdf.size() && pdf.at(i) != ')'; ++i) {
                if (pdf.at(i) >= '0' && pdf.at(i) <= '9')
                    pdf[i] = k < fixed.size() ? fixed.at(k++) : '0';
            }
            at = pdf.indexOf(key, i);
        }
    }
    return pdf;
}

QByteArray a4_document(const QString& title, const PageDrawer& draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("mizumo6"));
        writer.setDocumentXmpMetadata(xmp(title));
        QPainter p;
        if (p.begin(&writer)) {
            ok = draw(p, [&writer] { return writer.newPage(); });
            ok = p.end() && ok;
        }
    }
    return ok ? settled(buffer.data()) : QByteArray();
}

} // namespace m6::pdf
