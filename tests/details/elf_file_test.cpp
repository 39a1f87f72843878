// The ELF reader: the facts of files of both classes and byte orders as built here and as the
// compiler builds them, and hostile shapes whose work stays bounded by the file's size (how long
// they take is measured in bench/).
#include "details/elf_file.h"
#include "details/elf_layout.h"
#include "platform/read_at_file.h"
#include "support/elf_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>

using elfbuild::Bytes;
using elfbuild::ElfBuilder;

namespace {

// Read from memory, and from a file by offset in the parts the facts lie in: the same facts.
ElfFacts Read(const Bytes& bytes)
{
    const ElfFacts facts = ReadElfFacts(ByteReader(bytes));
    CUniqueFd fd(::memfd_create("elf", MFD_CLOEXEC));
    EXPECT_TRUE(fd.IsOpen());
    EXPECT_EQ(::write(fd.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    CReadAtFile file;
    file.Adopt(std::move(fd), bytes.size());
    CElfFileSource source(file);
    EXPECT_TRUE(ReadElfFacts(source) == facts);
    return facts;
}

ElfBuilder Full()
{
    return ElfBuilder()
        .Interpreter("/lib64/ld-linux-x86-64.so.2")
        .Needed("libc.so.6")
        .Needed("libm.so.6")
        .Soname("libfull.so.1")
        .Rpath("/opt/a:$ORIGIN/lib")
        .Runpath("/opt/b")
        .BuildId({0xde, 0xad, 0xbe, 0xef, 0x01})
        .Flags1(elf::kDf1NoDefLib);
}

TEST(ElfFile, ReadsEveryFieldInEitherClassAndByteOrder)
{
    struct Case {
        bool wide, big;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wide ? "64" : "32") + (c.big ? " big" : " little"));
        ElfBuilder b = Full().Machine(c.wide ? elf::kMachineAarch64 : elf::kMachinePpc);
        if (!c.wide)
            b.Class32();
        if (c.big)
            b.BigEndian();
        const ElfFacts f = Read(b.Build());
        ASSERT_TRUE(f.Ok());
        EXPECT_EQ(f.elfClass, c.wide ? elf::kClass64 : elf::kClass32);
        EXPECT_EQ(f.data, c.big ? elf::kDataBig : elf::kDataLittle);
        EXPECT_EQ(f.machine, c.wide ? elf::kMachineAarch64 : elf::kMachinePpc);
        EXPECT_EQ(f.type, elf::kTypeDyn);
        EXPECT_EQ(f.interpreter, "/lib64/ld-linux-x86-64.so.2");
        EXPECT_EQ(f.soname, "libfull.so.1");
        EXPECT_EQ(f.rpath, "/opt/a:$ORIGIN/lib");
        EXPECT_EQ(f.runpath, "/opt/b");
        EXPECT_EQ(f.buildId, "deadbeef01");
        EXPECT_EQ(f.needed, (std::vector<std::string>{"libc.so.6", "libm.so.6"}));
        EXPECT_TRUE(f.NoDefaultLib());
    }
}

TEST(ElfFile, FaultsOfShortAndForeignFiles)
{
    const Bytes full = ElfBuilder().Needed("a.so").Build();
    struct Case {
        const char* what;
        Bytes bytes;
        ElfFault fault;
    } cases[] = {
        {"empty", {}, ElfFault::NotElf},
        {"PE", {'M', 'Z', 0, 0}, ElfFault::NotElf},
        {"magic only", {0x7f, 'E', 'L', 'F'}, ElfFault::NotElf},
        {"class 3",
         [&] {
             Bytes b = full;
             b[4] = 3;
             return b;
         }(),
         ElfFault::BadIdent},
        {"cut header", Bytes(full.begin(), full.begin() + 40), ElfFault::BadHeader},
        {"cut program headers", Bytes(full.begin(), full.begin() + 80), ElfFault::BadProgramHeaders},
        {"odd phentsize",
         [&] {
             Bytes b = full;
             b[elf::kHeader64.phentsize] = 55;
             return b;
         }(),
         ElfFault::BadProgramHeaders},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.bytes).fault, c.fault);
    }
}

TEST(ElfFile, StringsOutsideTheTableOrTheSegmentsAreNotRead)
{
    // A string table stated one byte long holds only the empty string at 0.
    ElfFacts f = Read(ElfBuilder().Needed("libx.so").Soname("s").StrSize(1).Build());
    ASSERT_TRUE(f.Ok());
    EXPECT_TRUE(f.needed.empty());
    EXPECT_FALSE(f.soname);
    // A PT_LOAD that maps only the headers: the dynamic array is read where the file has it, but its
    // strings lie at addresses no segment maps.
    f = Read(ElfBuilder().Needed("libx.so").ShortLoad(64).Build());
    ASSERT_TRUE(f.Ok());
    EXPECT_TRUE(f.hasDynamic);
    EXPECT_TRUE(f.needed.empty());
}

TEST(ElfFile, HostileShapesCostNoMoreThanTheFileHolds)
{
    // A million NEEDED entries naming one string: read once.
    ElfFacts f = Read(ElfBuilder().SharedNeeded(200000, 4000).Build());
    EXPECT_EQ(f.needed.size(), 1u);
    // Entries naming every tail of one long string: the names read are no longer, together, than
    // the string table.
    f = Read(ElfBuilder().TailNeeded(60000).Build());
    size_t bytes = 0;
    for (const std::string& name : f.needed)
        bytes += name.size() + 1;
    EXPECT_TRUE(f.neededCut);
    EXPECT_LE(bytes, 60000u + 2);
    EXPECT_EQ(f.needed.front(), std::string(60000, 'b'));
    // Program headers by the ten thousand over one segment, notes by the hundred thousand, a
    // dynamic array without its end: each entry is looked at once.
    f = Read(ElfBuilder().ExtraNotes(10000).BuildId({1, 2}).Build());
    EXPECT_EQ(f.buildId, "0102");
    f = Read(ElfBuilder().EmptyNotes(100000).BuildId({3}).Build());
    EXPECT_EQ(f.buildId, "03");
    f = Read(ElfBuilder().LongDynamic(100000).Needed("libz.so.1").Build());
    EXPECT_EQ(f.needed, std::vector<std::string>{"libz.so.1"});
}

// The compiler's own output, read back: what readelf would list.
TEST(ElfFile, ReadsWhatTheCompilerBuilds)
{
    const testutil::TempDir temp;
    const std::string dir = temp.path();
    {
        std::ofstream(dir + "/a.c") << "int f(void) { return 1; }\n";
    }
    const std::string cmd =
        "cc -shared -fPIC -o " + dir + "/liba.so " + dir + "/a.c -Wl,-soname,liba.so.3 " +
        "-Wl,--build-id=0x0123456789 -Wl,-rpath,'$ORIGIN/x' -Wl,--disable-new-dtags -Wl,--no-as-needed -lm";
    if (std::system(cmd.c_str()) != 0)
        GTEST_SKIP() << "no C compiler";
    std::ifstream in(dir + "/liba.so", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    const Bytes bytes(text.begin(), text.end());
    const ElfFacts f = Read(bytes);
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.elfClass, elf::kClass64);
    EXPECT_EQ(f.soname, "liba.so.3");
    EXPECT_EQ(f.buildId, "0123456789");
    EXPECT_EQ(f.rpath, "$ORIGIN/x");
    EXPECT_FALSE(f.runpath);
    EXPECT_FALSE(f.interpreter);
    EXPECT_NE(std::find(f.needed.begin(), f.needed.end(), "libm.so.6"), f.needed.end());
}

} // namespace
