// CFile, CStdioFile, CMemFile, CSharedFile, and archives over them.
#include "archive_test_classes.h"
#include "coll_test_util.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A fresh path in the temporary folder, removed again by the fixture.
class FileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        // The process id and the test name keep tests and parallel runs apart. GetTempPathW
        // already ends the folder with a backslash. GetString is needed because a variadic %s
        // takes a plain pointer.
        m_path.Format(L"%safx_coll_%u_%s.tmp", folder, ::GetCurrentProcessId(),
                      CString(testing::UnitTest::GetInstance()->current_test_info()->name()).GetString());
        ::DeleteFileW(m_path);
    }
    // DeleteFileW refuses read-only files, so the attributes are reset first. The test's own file
    // objects are already closed here, as the test body has ended.
    void TearDown() override
    {
        ::SetFileAttributesW(m_path, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(m_path);
    }

    // Returns the whole file as raw bytes, without line end translation. The constructor raises if
    // the file cannot be opened, so handles that do not share reading must be closed first.
    Bytes ReadAll() const
    {
        CFile file(m_path, CFile::modeRead | CFile::shareDenyNone);
        Bytes bytes(static_cast<size_t>(file.GetLength()));
        // An empty vector may have a null data pointer, so an empty file skips the read.
        if (!bytes.empty())
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    // The test's file. It does not exist when the test body starts.
    CString m_path;
};
}  // namespace

// The values stored settings and other programs rely on.
static_assert(CFile::modeCreate + CFile::shareExclusive + CFile::modeReadWrite == 0x1012, "open flags");
// Exceeds the sum above by 0x8000, which fixes the value of typeBinary too. Adding the flags works
// like OR because they share no bits.
static_assert(CFile::modeCreate + CFile::typeBinary + CFile::shareExclusive + CFile::modeReadWrite == 0x9012,
              "open flags");

// ---- CFile ----------------------------------------------------------------------------

TEST_F(FileTest, WriteSeekReadAndLength)
{
    CFile file;
    ASSERT_TRUE(file.Open(m_path, CFile::modeCreate | CFile::modeReadWrite));
    file.Write("hello world", 11);
    EXPECT_EQ(11u, file.GetLength());
    EXPECT_EQ(11u, file.GetPosition());
    // Seek returns the new position from the start: 11 - 5 = 6.
    EXPECT_EQ(6u, file.Seek(-5, CFile::end));
    // Filled with zeros so that the five bytes read below end as a C string.
    char buffer[16] = {};
    EXPECT_EQ(5u, file.Read(buffer, sizeof(buffer)));
    EXPECT_STREQ("world", buffer);
    // At the end of the file Read returns 0 and does not raise.
    EXPECT_EQ(0u, file.Read(buffer, sizeof(buffer)));
    file.SeekToBegin();
    EXPECT_EQ(2u, file.Seek(2, CFile::current));
    // Shortens the file from 11 bytes to the five of "hello".
    file.SetLength(5);
    EXPECT_EQ(5u, file.GetLength());
    EXPECT_EQ(5u, file.SeekToEnd());
    EXPECT_EQ(m_path, file.GetFilePath());
    // The file name is the part of the path after the last backslash.
    EXPECT_EQ(m_path.Mid(m_path.ReverseFind(L'\\') + 1), file.GetFileName());
    file.Close();
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    EXPECT_EQ(Hex("'hello'"), ReadAll());
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    {
        CFile file(m_path, CFile::modeCreate | CFile::modeWrite);
        file.Write("abcdef", 6);
    }
    {
        // The old six bytes stay, so writing two replaces only "ab". Each block closes its file
        // before the next open.
        CFile file(m_path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.Write("XY", 2);
    }
    EXPECT_EQ(Hex("'XYcdef'"), ReadAll());
    {
        // Opening alone empties the file; nothing is written.
        CFile file(m_path, CFile::modeCreate | CFile::modeWrite);
    }
    EXPECT_TRUE(ReadAll().empty());
}

TEST_F(FileTest, OpenFailuresTellWhy)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(m_path, CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    EXPECT_EQ(m_path, error.m_strFileName);
    // A failed Open leaves the object closed, so it can be used for another attempt below.
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);

    // The constructor has no way to return a failure, so it raises, and FileCause picks up the
    // cause.
    EXPECT_EQ(CFileException::fileNotFound, FileCause([&] { CFile missing(m_path, CFile::modeRead); }));

    // Stays open until the test ends. Its refusal to share defeats the next Open even though that
    // one denies nothing itself.
    CFile exclusive(m_path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    EXPECT_FALSE(file.Open(m_path, CFile::modeRead | CFile::shareDenyNone, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
}

TEST_F(FileTest, AttachedHandleStaysOpen)
{
    HANDLE hFile = ::CreateFileW(m_path, GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    {
        // A file object built from a handle does not own it, so its destructor leaves the handle
        // open.
        CFile file(hFile);
        file.Write("abc", 3);
    }
    DWORD nWritten = 0;
    EXPECT_TRUE(::WriteFile(hFile, "d", 1, &nWritten, NULL));  // still open
    ::CloseHandle(hFile);
    // The handle was opened with share mode 0, so this read works only after CloseHandle. The d
    // follows abc because the file object and WriteFile move the same file pointer.
    EXPECT_EQ(Hex("'abcd'"), ReadAll());
}

TEST_F(FileTest, RenameAndRemove)
{
    // The fixture cleans up m_path only; this name is removed by the test itself.
    CString other = m_path + L".renamed";
    {
        CFile file(m_path, CFile::modeCreate | CFile::modeWrite);
    }
    CFile::Rename(m_path, other);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(m_path));
    CFile::Remove(other);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(other));
    // With no file left, the static Remove raises instead of returning a failure.
    EXPECT_EQ(CFileException::fileNotFound, FileCause([&] { CFile::Remove(other); }));
}

// ---- CStdioFile -------------------------------------------------------------------------

TEST_F(FileTest, StdioTextModeTranslatesLineEnds)
{
    {
        CStdioFile file;
        // Without typeBinary the file is in text mode, where each \n is written as 0D 0A.
        ASSERT_TRUE(file.Open(m_path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive));
        file.WriteString(L"first\nsecond\n");
        file.WriteString(L"last");
    }
    EXPECT_EQ(Hex("'first' 0D 0A 'second' 0D 0A 'last'"), ReadAll());

    CStdioFile file(m_path, CFile::modeRead);
    std::vector<CString> lines;
    CString line;
    // This overload drops the line end and still delivers a last line that has none.
    while (file.ReadString(line))
        lines.push_back(line);
    EXPECT_EQ((std::vector<CString>{L"first", L"second", L"last"}), lines);

    file.SeekToBegin();
    wchar_t buffer[4];
    ASSERT_NE(nullptr, file.ReadString(buffer, 4));  // at most 3 characters
    EXPECT_STREQ(L"fir", buffer);
    // The buffer overload keeps the newline, so the six characters of "first\n" come as "fir" and
    // "st\n".
    ASSERT_NE(nullptr, file.ReadString(buffer, 4));
    EXPECT_STREQ(L"st\n", buffer);
}

TEST_F(FileTest, StdioLinesKeepZeroBytesAndLength)
{
    // One line has a zero byte inside, where code relying on a terminator would stop after "ab".
    // The next has 300 characters and must not be split.
    const Bytes bytes = Concat(Concat(Hex("'ab' 00 'cd' 0D 0A"), Bytes(300, 'x')), Hex("0D 0A 'end'"));
    {
        CFile file(m_path, CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    CStdioFile file(m_path, CFile::modeRead);
    std::vector<CString> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line);
    // The explicit length 5 is needed, since the literal would otherwise end at its zero.
    EXPECT_EQ((std::vector<CString>{CString(L"ab\0cd", 5), CString(L'x', 300), L"end"}), lines);
}

TEST_F(FileTest, StdioBinaryModeKeepsBytes)
{
    {
        CStdioFile file(m_path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary);
        file.Write("a\nb", 3);
        // Asked while the file is open, so bytes still held in a stream buffer have to be counted
        // too.
        EXPECT_EQ(3u, file.GetLength());
    }
    EXPECT_EQ(Hex("'a' 0A 'b'"), ReadAll());
}

// ---- CMemFile ---------------------------------------------------------------------------

TEST(CMemFile, GrowsAndDetaches)
{
    CMemFile file(16);
    file.Write("0123456789", 10);
    file.Seek(20, CFile::begin);  // past the end: the gap reads as zeros
    file.Write("x", 1);
    // Ten digits, ten zeros for the gap and the x make 21.
    EXPECT_EQ(21u, file.GetLength());
    file.SeekToBegin();
    char buffer[32];
    EXPECT_EQ(21u, file.Read(buffer, sizeof(buffer)));
    EXPECT_EQ(0, memcmp(buffer, "0123456789\0\0\0\0\0\0\0\0\0\0x", 21));
    EXPECT_EQ(0u, file.Read(buffer, sizeof(buffer)));
    file.SetLength(4);
    // The position was 21 and is pulled back to the new end.
    EXPECT_EQ(4u, file.GetPosition());
    // Hands the buffer to the caller, who releases it with free, and leaves the file empty.
    BYTE* pData = file.Detach();
    EXPECT_EQ(0, memcmp(pData, "0123", 4));
    EXPECT_EQ(0u, file.GetLength());
    free(pData);
    EXPECT_EQ(CFileException::badSeek, FileCause([&] { file.Seek(-1, CFile::begin); }));
}

TEST(CMemFile, AttachedBuffers)
{
    BYTE fixed[4] = {1, 2, 3, 4};
    CMemFile reader(fixed, sizeof(fixed));  // grow step 0: fixed size, holds data
    EXPECT_EQ(4u, reader.GetLength());
    // At the end of a buffer that may not grow, even one byte does not fit.
    reader.Seek(0, CFile::end);
    EXPECT_TRUE(Raises([&] { reader.Write("x", 1); }, RUNTIME_CLASS(CMemoryException)));

    // With a grow step the buffer starts empty and is left to its owner when outgrown.
    BYTE small[4] = {9, 9, 9, 9};
    CMemFile writer;
    writer.Attach(small, sizeof(small), 64);
    EXPECT_EQ(0u, writer.GetLength());
    writer.Write("ab", 2);
    EXPECT_EQ(0, memcmp(small, "ab", 2));
    // 2 + 6 = 8 bytes exceed the four of small, so the content moves to a new block.
    writer.Write("cdefgh", 6);
    EXPECT_EQ(0, memcmp(small, "ab\x09\x09", 4));  // untouched from the move on
    BYTE* pData = writer.Detach();
    EXPECT_NE(small, pData);
    EXPECT_EQ(0, memcmp(pData, "abcdefgh", 8));
    // Allowed only because the data moved: before that, the buffer was small, an array on the
    // stack.
    free(pData);
    EXPECT_TRUE(Raises([&] { writer.Open(L"x", CFile::modeRead); }, RUNTIME_CLASS(CNotSupportedException)));
}

// ---- CSharedFile ------------------------------------------------------------------------

TEST(CSharedFile, DetachesAMoveableGlobalBlock)
{
    CSharedFile file;
    file.Write("clip", 4);
    HGLOBAL hMem = file.Detach();
    ASSERT_NE(nullptr, hMem);
    EXPECT_EQ(0u, file.GetLength());
    EXPECT_EQ(4096u, ::GlobalSize(hMem));  // whole grow steps
    // The block must come out unlocked, ready for a new owner to lock.
    EXPECT_EQ(0u, ::GlobalFlags(hMem) & GMEM_LOCKCOUNT);
    const void* pData = ::GlobalLock(hMem);
    EXPECT_EQ(0, memcmp(pData, "clip", 4));
    ::GlobalUnlock(hMem);

    CSharedFile reader;
    // FALSE forbids growing, so the write at the end below raises.
    reader.SetHandle(hMem, FALSE);
    // The handle carries only the block size, so the reader sees 4096 bytes although four were
    // written.
    EXPECT_EQ(4096u, reader.GetLength());
    char buffer[4];
    EXPECT_EQ(4u, reader.Read(buffer, 4));
    EXPECT_EQ(0, memcmp(buffer, "clip", 4));
    reader.SeekToEnd();
    EXPECT_TRUE(Raises([&] { reader.Write("x", 1); }, RUNTIME_CLASS(CMemoryException)));
    // Takes the block back from the reader, so that the GlobalFree below is its one release.
    EXPECT_EQ(hMem, reader.Detach());
    ::GlobalFree(hMem);
}

TEST(CSharedFile, CarriesAnArchive)
{
    CArcShape shape(42);
    CSharedFile file;
    {
        // The block ends the archive's life before Detach, so its buffered data has reached the
        // file by then.
        CArchive ar(&file, CArchive::store);
        ar << &shape << CString(L"text");
    }
    HGLOBAL hMem = file.Detach();

    CSharedFile reader;
    reader.SetHandle(hMem);  // owned by the reader from here on
    CArchive ar(&reader, CArchive::load);
    CArcShape* pShape = nullptr;
    CString text;
    // Loading creates a new object, which the test must delete.
    ar >> pShape >> text;
    ASSERT_NE(nullptr, pShape);
    EXPECT_EQ(42, pShape->m_n);
    EXPECT_EQ(CString(L"text"), text);
    delete pShape;
}

// ---- Archives over disk files -----------------------------------------------------------

TEST_F(FileTest, ArchiveOverAnAttachedHandle)
{
    // Store and load through a file object attached to a handle that outlives it.
    HANDLE hFile = ::CreateFileW(m_path, GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    CString longText(L'x', 5000);  // larger than the archive buffer
    {
        CFile file(hFile);
        // Declared after the file and so destroyed before it, while the file object still exists.
        CArchive ar(&file, CArchive::store, 128);
        ar << 7 << longText << 8;
        ar.Flush();
    }
    ::SetFilePointer(hFile, 0, NULL, FILE_BEGIN);
    {
        // Reading starts at the handle's own file pointer, which SetFilePointer has just put back
        // to 0.
        CFile file(hFile);
        CArchive ar(&file, CArchive::load, 128);
        int a = 0, b = 0;
        CString text;
        ar >> a >> text >> b;
        EXPECT_EQ(7, a);
        EXPECT_EQ(longText, text);
        EXPECT_EQ(8, b);
        // All stored values have been read, so one more raises instead of returning a made-up
        // number.
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { ar >> a; }));
    }
    ::CloseHandle(hFile);
}
