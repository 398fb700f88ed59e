// The texts of a load sharing one buffer: what a text reads, that a write detaches it from the
// others, the NUL after each text, and that the buffer lives exactly as long as a text needs it
// (the sanitizer build sees a use after free or a leak).

#include "datamodel/SharedTextArena.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Slice = SharedTextArena::Slice;

// Texts of a sealed arena; the arena itself is gone by the time the caller looks at them.
std::vector<QString> textsOf(const std::vector<QStringView>& parts) {
    SharedTextArena arena;
    std::vector<Slice> slices;
    for (const QStringView part : parts)
        slices.push_back(arena.add(part));
    arena.seal();
    std::vector<QString> texts;
    for (const Slice slice : slices)
        texts.push_back(arena.text(slice));
    return texts;
}

TEST(SharedTextArena, TextsReadAsWrittenShareOneBufferAndEndInANul) {
    const std::vector<QString> texts = textsOf({u"alpha", u"", u"b", u"gamma delta"});
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], u"alpha");
    EXPECT_TRUE(texts[1].isNull()); // the empty slice is no text
    EXPECT_EQ(texts[2], u"b");
    EXPECT_EQ(texts[3], u"gamma delta");
    EXPECT_TRUE(texts[0].data_ptr().isSharedWith(texts[2].data_ptr()));
    EXPECT_TRUE(texts[0].data_ptr().isSharedWith(texts[3].data_ptr()));
    for (const QString& text : texts) {
        if (!text.isNull()) {
            EXPECT_EQ(text.utf16()[text.size()], u'\0');
        }
    }
    // Reading never copies a text out of the buffer.
    EXPECT_EQ(texts[2].constData(), texts[0].constData() + 6);
}

TEST(SharedTextArena, AWriteDetachesOnlyTheTextWrittenTo) {
    std::vector<QString> texts = textsOf({u"one", u"two", u"three"});
    texts[1].append(u'!');
    texts[0][0] = u'O';
    EXPECT_EQ(texts[0], u"One");
    EXPECT_EQ(texts[1], u"two!");
    EXPECT_EQ(texts[2], u"three");
    EXPECT_FALSE(texts[0].data_ptr().isSharedWith(texts[2].data_ptr()));
    // A text left alone on the buffer may write into it, and still reads right.
    texts.erase(texts.begin(), texts.begin() + 2);
    texts[0].append(u" and more");
    texts[0].prepend(u"all ");
    EXPECT_EQ(texts[0], u"all three and more");
    EXPECT_EQ(texts[0].utf16()[texts[0].size()], u'\0');
}

TEST(SharedTextArena, TheBufferGoesWithTheLastTextWhateverTheOrder) {
    // Copies made and dropped while the arena lives count as usual.
    std::optional<QString> copy;
    std::vector<QString> texts;
    {
        SharedTextArena arena;
        const Slice a = arena.add(u"kept");
        const Slice b = arena.add(u"dropped");
        arena.seal();
        texts.push_back(arena.text(a));
        QString dropped = arena.text(b);
        copy = dropped;
        dropped = QString();
        texts.push_back(arena.text(a)); // one slice, two texts
    }
    EXPECT_EQ(*copy, u"dropped");
    copy.reset();
    EXPECT_EQ(texts[1], u"kept");
    texts.pop_back();
    EXPECT_EQ(texts[0], u"kept");
    texts.clear(); // frees the buffer: the sanitizer reports a leak or a double free otherwise

    // An arena that handed out nothing, or was never sealed, frees its buffer itself.
    SharedTextArena unsealed;
    unsealed.add(u"never handed out");
    SharedTextArena sealed;
    sealed.add(u"never handed out");
    sealed.seal();
}

TEST(SharedTextArena, TextsBuiltInPiecesAndMovedArenas) {
    SharedTextArena arena;
    arena.reserve(4);
    const qsizetype start = arena.position();
    arena.append(u"name");
    arena.append(u'=');
    arena.append(QStringView(u"value, longer than the room reserved"));
    const Slice line = arena.end(start);
    EXPECT_EQ(arena.view(line), u"name=value, longer than the room reserved");
    SharedTextArena moved = std::move(arena);
    moved.seal();
    const QString text = moved.text(line);
    EXPECT_EQ(text, u"name=value, longer than the room reserved");
}

} // namespace
