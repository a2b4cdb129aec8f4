// Sends a data folder's queue and ends the process the moment the LRS has
// taken the first batch, before the queue changes: what a kill or a power
// cut at the worst moment leaves behind.
//   send_killed DATA_DIR ENDPOINT KEY SECRET   (ends with 9 when cut off)

#include "shell/modules.h"
#include "xapi/delivery.h"
#include "xapi/sender.h"

#include <QCoreApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4)
        return 2;
    m6::xapi::set_delivery_hook([] { std::_Exit(9); });
    const auto create = reinterpret_cast<M6CreateStatementSender>(
        m6::resolve_module(QStringLiteral("m6xapisend"), "m6_create_statement_sender",
                           QStringLiteral(M6_XAPI_MODULE_BUILD_PATH)));
    if (create == nullptr)
        return 3;
    m6::xapi::StatementSender* sender = create();
    m6::xapi::Lrs lrs;
    lrs.endpoint = args.at(1);
    lrs.key = args.at(2);
    lrs.secret = args.at(3);
    int code = 1;
    m6::xapi::deliver(*sender, lrs, args.at(0), 3000, [&](const m6::xapi::SendReport&) {
        code = 0; // never reached when the LRS took anything
        QCoreApplication::quit();
    });
    app.exec();
    return code;
}
