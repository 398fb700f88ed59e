#include "mXMLUtilsSpecialChars.h"

#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <sys/stat.h>

#include <memory>
#include <utility>
#include <vector>

namespace mXMLUtils {

namespace {

using Rule = std::pair<QString, QString>; // from-text, to-text
using RuleList = std::shared_ptr<const std::vector<Rule>>;

constexpr qsizetype kMaxGrowth = 32;
constexpr qsizetype kGrowthAllowance = 1024; // so that a short text may take one long replacement

/// Identity of the file a rule list came from: any change to the file changes one of these.
struct FileStamp {
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp& o) const {
        return path == o.path && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

/// The rules of the groups "start", "middle" and "end", in that order and each in list order.
/// Items are separated by single blanks; blank items, items without "=" and items with an empty
/// from-text do nothing; anything behind a second "=" is ignored.
std::vector<Rule> parseRules(const QString& fileText) {
    std::vector<Rule> rules;
    static const char16_t* const keys[] = {u"start", u"middle", u"end"};
    for (const char16_t* key : keys) {
        const QString list =
            IniFile::readFromText(fileText, QStringLiteral("specialcharacters_dataxml"), QString::fromUtf16(key));
        for (const QString& item : vb::Split(list, QStringLiteral(" "))) {
            if (vb::Trim(item).isEmpty())
                continue;
            const QStringList parts = vb::Split(item, QStringLiteral("="));
            if (parts.size() < 2 || parts.at(0).isEmpty())
                continue;
            rules.emplace_back(parts.at(0), parts.at(1));
        }
    }
    return rules;
}

/// The rules of "config.dat" in the library folder; null when there are none. The file is checked
/// at every call and read again whenever it changed; unchanged, its parsed rules are kept.
thread_local quint64 t_fileLooks = 0;

RuleList readRules() {
    static QMutex mutex;
    static FileStamp cachedStamp;
    static RuleList cachedRules;

    ++t_fileLooks;
    FileStamp stamp;
    stamp.path = Paths::join(Paths::sharedDataFolder(), QStringLiteral("config.dat"));
    struct stat st {};
    if (::stat(QFile::encodeName(stamp.path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;

    QMutexLocker lock(&mutex);
    if (!(stamp == cachedStamp)) {
        QFile file(stamp.path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        auto rules = std::make_shared<const std::vector<Rule>>(parseRules(IniFile::decodeFileText(file.readAll())));
        cachedRules = rules->empty() ? RuleList() : std::move(rules);
        cachedStamp = stamp;
    }
    return cachedRules;
}

/// The rules a scope of this thread holds, while one is open.
struct ScopeState {
    int depth = 0;
    RuleList rules;
};
thread_local ScopeState t_scope;

/// The rules that apply to a call now: the open scope's, else the file's as it is now.
RuleList currentRules() {
    // A scope opened on the window's thread does not reach a worker, which would read the file anew;
    // a worker's own scope holds rules taken on the window's thread.
    if (t_scope.depth > 0)
        return t_scope.rules;
    vb::EventPump::checkNotOnWorker("special-character rules");
    return readRules();
}

/// Length of vb::Replace(text, find, replacement), without building it.
qsizetype replacedLength(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return text.size();
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find, at + find.size()))
        ++count;
    return text.size() + count * (replacement.size() - find.size());
}

QString transcode(const QString& input, bool encode) {
    if (input.isEmpty())
        return input; // no file access for an empty text
    // Entity rules make a text a few times longer at most; rules that feed each other could ask
    // for more memory than there is. A rule that would take the text past this bound is skipped.
    const qsizetype limit = kMaxGrowth * input.size() + kGrowthAllowance;
    const RuleList rules = currentRules();
    if (!rules)
        return input;
    QString text = input;
    bool logged = false;
    for (const auto& [from, to] : *rules) {
        const QString& find = encode ? from : to;
        const QString& replacement = encode ? to : from;
        if (replacedLength(text, find, replacement) > limit) {
            if (!logged) {
                logged = true;
                vb::StepLog::write(2, 0,
                                   QStringLiteral("The rule \"%1=%2\" of config.dat is skipped: the text would grow "
                                                  "beyond %3 times its length")
                                       .arg(from, to)
                                       .arg(kMaxGrowth),
                                   encode ? QStringView(u"EncodeSpecialChars") : QStringView(u"DecodeSpecialChars"),
                                   u"mXMLUtils");
            }
            continue;
        }
        text = vb::Replace(text, find, replacement);
    }
    return text;
}

} // namespace

quint64 rulesFileLooks() {
    return t_fileLooks;
}

SpecialCharsRules SpecialCharsRules::current() {
    SpecialCharsRules rules;
    rules.m_rules = currentRules();
    return rules;
}

SpecialCharsScope::SpecialCharsScope() {
    if (t_scope.depth++ == 0)
        t_scope.rules = readRules();
}

SpecialCharsScope::SpecialCharsScope(const SpecialCharsRules& rules) {
    if (t_scope.depth++ == 0)
        t_scope.rules = rules.m_rules;
}

SpecialCharsScope::~SpecialCharsScope() {
    if (--t_scope.depth == 0)
        t_scope.rules.reset();
}

QString EncodeSpecialChars(const QString& text) {
    return transcode(text, true);
}

QString DecodeSpecialChars(const QString& text) {
    return transcode(text, false);
}

} // namespace mXMLUtils
