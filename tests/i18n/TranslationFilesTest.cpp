// Every .ts file is complete (no unfinished, vanished or empty entry) and
// each translation keeps what the program fills in or relies on: the
// placeholders, the keyboard accelerator, the line breaks at the ends. The
// desktop entry and the metainfo speak every language too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <vector>

namespace {

struct TEntry {
    QString Context, Source, Translation, Type;
};

std::vector<TEntry> ReadTs(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<TEntry> entries;
    QXmlStreamReader xml(&file);
    QString context;
    TEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            entry = TEntry{context, {}, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            entry.Source = xml.readElementText(QXmlStreamReader::IncludeChildElements);  // <byte/>: a CR
        else if (xml.name() == QLatin1String("translation")) {
            entry.Type = xml.attributes().value(QLatin1String("type")).toString();
            entry.Translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries.push_back(entry);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

QSet<QString> Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// A single '&' marks the accelerator; "&&" is a literal ampersand.
bool HasAccelerator(const QString& text) { return QString(text).remove(QStringLiteral("&&")).contains('&'); }

class TranslationFile : public ::testing::TestWithParam<const char*> {};

TEST_P(TranslationFile, IsCompleteAndKeepsWhatTheProgramFillsIn)
{
    const QString path = QDir(QStringLiteral(NORVO_TS_FOLDER)).filePath(QStringLiteral("norvo_%1.ts").arg(GetParam()));
    const std::vector<TEntry> entries = ReadTs(path);
    ASSERT_GT(entries.size(), 100u) << "the file lost its texts";
    for (const TEntry& e : entries) {
        const std::string where = e.Context.toStdString() + ": \"" + e.Source.toStdString() + "\"";
        EXPECT_TRUE(e.Type.isEmpty()) << where << " is " << e.Type.toStdString();
        EXPECT_FALSE(e.Translation.trimmed().isEmpty()) << where << " has no translation";
        EXPECT_EQ(Placeholders(e.Translation), Placeholders(e.Source)) << where;
        EXPECT_EQ(HasAccelerator(e.Translation), HasAccelerator(e.Source)) << where;
        EXPECT_EQ(e.Translation.endsWith('\n'), e.Source.endsWith('\n')) << where;
        EXPECT_EQ(e.Translation.startsWith(' '), e.Source.startsWith(' ')) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationFile, ::testing::Values("de", "fr", "es"));

const char* const kLanguages[] = {"de", "fr", "es"};

// What software centres and menus show: every English name, summary and
// paragraph of the metainfo, and every English key of the desktop entry a
// user reads, has its German, French and Spanish form.
TEST(DesktopFiles, EveryTextAUserReadsHasEachLanguage)
{
    QFile metainfo(QStringLiteral(NORVO_DESKTOP_FOLDER "/example.norvo.FirmwareUpgrade.metainfo.xml"));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&metainfo);
    // Per element name: how many English ones, and how many per language.
    QMap<QString, int> english;
    QMap<QString, int> translated;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || !QStringList{"name", "summary", "p"}.contains(xml.name().toString()))
            continue;
        const QString language = xml.attributes().value(QLatin1String("xml:lang")).toString();
        const QString name = xml.name().toString();
        const QString text = xml.readElementText().simplified();
        EXPECT_FALSE(text.isEmpty()) << name.toStdString() << " " << language.toStdString();
        if (language.isEmpty())
            ++english[name];
        else
            ++translated[name + QLatin1Char('/') + language];
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_EQ(english.value(QStringLiteral("p")), 2) << "the description lost a paragraph";
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        for (const char* code : kLanguages)
            EXPECT_EQ(translated.value(it.key() + QLatin1Char('/') + QLatin1String(code)), it.value())
                << it.key().toStdString() << " in " << code;

    QFile desktop(QStringLiteral(NORVO_DESKTOP_FOLDER "/example.norvo.FirmwareUpgrade.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n'));
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        ASSERT_TRUE(lines.contains(QRegularExpression(QStringLiteral("^%1=.+").arg(QLatin1String(key))))) << key;
        for (const char* code : kLanguages)
            EXPECT_TRUE(lines.contains(QRegularExpression(QStringLiteral("^%1\\[%2\\]=.+").arg(key, code))))
                << key << " in " << code;
    }
}

}  // namespace
