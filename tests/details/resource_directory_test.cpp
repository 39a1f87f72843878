#include "details/exe_image.h"
#include "details/resource_directory.h"
#include "support/pe_builder.h"

#include <gtest/gtest.h>

using namespace pebuild;

namespace {

std::string Describe(const ResourceName& n)
{
    return n.bIsString ? n.strName : std::to_string(n.nId);
}

std::vector<std::string> Walk(const CExeImage& image)
{
    std::vector<std::string> out;
    CResourceDirectory(image).ForEach([&](const ResourceItem& item) {
        out.push_back(Describe(item.type) + "/" + Describe(item.name) + "/" + std::to_string(item.nLanguage) +
                      "=" + std::string(item.data.Data().begin(), item.data.Data().end()));
        return true;
    });
    return out;
}

void Put32(Bytes& b, size_t at, uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

Bytes Text(const char* s)
{
    return Bytes(s, s + strlen(s));
}

} // namespace

TEST(ResourceDirectory, WalksNamedEntriesFirstThenIdsAscending)
{
    const Bytes exe = PeBuilder()
                          .Resource(10, 7, 0x409, Text("g"))
                          .Resource(10, "Zed", 0x409, Text("z"))
                          .Resource(10, 2, 0x407, Text("de"))
                          .Resource(10, 2, 0x409, Text("en"))
                          .Resource(10, "alpha", 0, Text("a"))
                          .Resource("CUSTOM", 1, 0, Text("c"))
                          .Resource(3, 1, 0, Text("i"))
                          .Build();
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(exe), CExeImage::kReady);
    EXPECT_EQ(Walk(image),
              (std::vector<std::string>{"CUSTOM/1/0=c", "3/1/0=i", "10/alpha/0=a", "10/Zed/1033=z",
                                        "10/2/1031=de", "10/2/1033=en", "10/7/1033=g"}));
    const CResourceDirectory resources(image);
    EXPECT_EQ(Describe(resources.FindFirst(10)->name), "alpha");
    EXPECT_EQ(resources.Find(10, 2)->nLanguage, 0x407);
    EXPECT_EQ(resources.Find(10, 2, 0x409)->nLanguage, 0x409);
    EXPECT_EQ(resources.Find(10, 2, 0x40C)->nLanguage, 0x407); // no such language: the first
    EXPECT_FALSE(resources.Find(10, 3));
    EXPECT_FALSE(resources.FindFirst(16));

    // FindAll gives each numbered name as Find does, from one walk.
    for (const std::optional<uint16_t> language :
         {std::optional<uint16_t>(), std::optional<uint16_t>(0x409)}) {
        const auto all = resources.FindAll(10, language);
        EXPECT_EQ(all.size(), 2u);
        for (const uint16_t id : {2, 7})
            EXPECT_EQ(all.at(id).nLanguage, resources.Find(10, id, language)->nLanguage) << id;
    }
    EXPECT_TRUE(resources.FindAll(16).empty());
}

// Seventeen names of 65,535 units each under one type: the walk stops at the name that passes its
// bound on name text, as it does at its bound on entries.
TEST(ResourceDirectory, NameTextIsBounded)
{
    constexpr uint16_t kNames = 17;
    constexpr uint32_t kName = 0x200, kLanguages = 0x100, kLeaf = 0x140;
    Bytes s(kName + 2 + 2 * 65535, 0);
    for (size_t at = kName + 2; at < s.size(); at += 2)
        s[at] = 'a';
    const uint32_t sub = 0x80000000u;
    s[14] = 1;
    Put32(s, 16, 3);
    Put32(s, 20, sub | 0x20);
    s[0x20 + 12] = kNames; // named entries, all with the same long name
    for (uint32_t i = 0; i < kNames; ++i) {
        Put32(s, 0x30 + 8 * i, sub | kName);
        Put32(s, 0x34 + 8 * i, sub | kLanguages);
    }
    s[kLanguages + 14] = 1;
    Put32(s, kLanguages + 16, 0x409);
    Put32(s, kLanguages + 20, kLeaf);
    Put32(s, kLeaf, 0x1000 + kLeaf);
    Put32(s, kLeaf + 4, 4);
    s[kName] = s[kName + 1] = 0xFF;
    const Bytes exe = PeBuilder().RawResourceSection(s).Build();
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(exe), CExeImage::kReady);
    size_t visited = 0;
    const CResourceDirectory resources(image);
    resources.ForEach([&](const ResourceItem& item) {
        EXPECT_EQ(item.name.strName.size(), 65535u);
        ++visited;
        return true;
    });
    EXPECT_LT(visited, kNames);
    EXPECT_EQ(visited, resources.MaxNameUnits() / 65535);
}

// A hand-made directory whose subdirectories point back at the root and at each other.
TEST(ResourceDirectory, LoopsAndSharedDirectoriesEnd)
{
    Bytes s(0x100, 0);
    auto dir = [&](size_t at, uint16_t ids, std::vector<std::pair<uint32_t, uint32_t>> entries) {
        s[at + 14] = uint8_t(ids);
        for (size_t i = 0; i < entries.size(); ++i) {
            Put32(s, at + 16 + 8 * i, entries[i].first);
            Put32(s, at + 16 + 8 * i + 4, entries[i].second);
        }
    };
    const uint32_t sub = 0x80000000u;
    dir(0x00, 3, {{3, sub | 0x40}, {14, sub | 0x00}, {16, sub | 0x40}}); // type 14 is the root again
    dir(0x40, 2, {{1, sub | 0x60}, {2, sub | 0x40}});                    // name 2 is itself
    dir(0x60, 2, {{0x409, 0x80}, {0x407, sub | 0x00}});                  // a language that is a directory
    Put32(s, 0x80, 0x1000 + 0xA0);                                       // data entry: RVA, size
    Put32(s, 0x84, 3);
    s[0xA0] = 'o';
    s[0xA1] = 'k';
    s[0xA2] = '!';
    const Bytes exe = PeBuilder().RawResourceSection(s).Build();
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(exe), CExeImage::kReady);
    // A directory below itself is skipped; one shared by two types belongs to both.
    EXPECT_EQ(Walk(image), (std::vector<std::string>{"3/1/1033=ok!", "16/1/1033=ok!"}));

    // Data that runs past the end of the file is cut there; an address in no section gives none.
    Put32(s, 0x84, 0x7FFFFFFF);
    const Bytes longData = PeBuilder().RawResourceSection(s).Build();
    ASSERT_EQ(image.OpenMemory(longData), CExeImage::kReady);
    const std::optional<ResourceItem> item = CResourceDirectory(image).FindFirst(3);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->nDataSize, 0x7FFFFFFFu);
    EXPECT_EQ(item->data.Data().data() + item->data.Size(), image.File().Data().data() + image.File().Size());
    Put32(s, 0x80, 0x90000);
    const Bytes nowhere = PeBuilder().RawResourceSection(s).Build();
    ASSERT_EQ(image.OpenMemory(nowhere), CExeImage::kReady);
    EXPECT_TRUE(CResourceDirectory(image).FindFirst(3)->data.Empty());
}
