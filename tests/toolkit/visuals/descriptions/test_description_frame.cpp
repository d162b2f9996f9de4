// The description document frame: the written text (declaration, layout, no BOM, no line
// end after the root), the loaders' sources and failures, the writer's read-only and
// half-written cases, the file writers, and the frame records (identifier, element, data,
// image, container).
#include "QVTPVisualInfo.h"
#include "description_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

// The empty description as saved with the line-break switch on, written out by hand.
const char kEmptyFormatted[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<QVTP_CONTAINER>\r\n"
    "\t<HEADER>\r\n"
    "\t\t<VERSION>1</VERSION>\r\n"
    "\t</HEADER>\r\n"
    "\t<CONTAINER>\r\n"
    "\t\t<ELEMENT_NAME>Container</ELEMENT_NAME>\r\n"
    "\t\t<FILL_BRUSH>\r\n"
    "\t\t\t<COLOR>0, 0, 0, 0</COLOR>\r\n"
    "\t\t</FILL_BRUSH>\r\n"
    "\t\t<FILL_OUTLINE>\r\n"
    "\t\t\t<COLOR>0, 0, 0, 0</COLOR>\r\n"
    "\t\t</FILL_OUTLINE>\r\n"
    "\t</CONTAINER>\r\n"
    "</QVTP_CONTAINER>";

// The same with the switch off: one line.
const char kEmptyOneLine[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER>"
    "<ELEMENT_NAME>Container</ELEMENT_NAME>"
    "<FILL_BRUSH><COLOR>0, 0, 0, 0</COLOR></FILL_BRUSH>"
    "<FILL_OUTLINE><COLOR>0, 0, 0, 0</COLOR></FILL_OUTLINE>"
    "</CONTAINER></QVTP_CONTAINER>";

// A writer that counts the read-only notifications.
class CCountingWriter : public CQVTPVisualInfoWriter
{
public:
    explicit CCountingWriter(CQVTPVisualInfo& info) : CQVTPVisualInfoWriter(info) {}
    void OnReadOnlyFile(const CString& strFile) override { m_arNotified.Add(strFile); }
    CStringArray m_arNotified;
};

// Writes part of its bytes, then fails as a full disk would.
class CFailingWriter : public CFileWriterBinary
{
public:
    CFailingWriter() : CFileWriterBinary((const BYTE*)"<QVTP_CONT", 10) {}
    BOOL Write(CStdioFile& file) override
    {
        CFileWriterBinary::Write(file);
        AfxThrowFileException(CFileException::diskFull);
    }
};


} // namespace

TEST(DescriptionDocument, SavedTextOfTheEmptyDescription)
{
    struct Case
    {
        BOOL bFormat;
        const char* expected;
    } cases[] = {{TRUE, kEmptyFormatted}, {FALSE, kEmptyOneLine}};
    for (const Case& c : cases)
    {
        CScratchFolder folder;
        CFormatOutput format(c.bFormat);
        CQVTPVisualInfo info;
        CQVTPVisualInfoWriter writer(info);
        ASSERT_TRUE(writer.Write(folder.File(_T("empty.xml"))));
        // No byte-order mark, no line end after the root.
        EXPECT_EQ(ReadBytes(folder.File(_T("empty.xml"))), c.expected) << "format " << c.bFormat;
        EXPECT_EQ(folder.Listing(), _T("empty.xml"));
    }
}

TEST(DescriptionDocument, SavedTextIsUtf8)
{
    CScratchFolder folder;
    CFormatOutput format(FALSE);
    CQVTPVisualInfo info;
    CQVTPVisualInfo::XImage image; // a path with special characters, as the records use it
    image.m_strPath = L"C:\\Bilder\\\x00C4rger & <Walze>.png";
    CString strImage;
    image.Write(strImage);
    EXPECT_EQ(strImage, L"<PATH>C:\\Bilder\\\x00C4rger &amp; &lt;Walze&gt;.png</PATH>");

    info.GetContainer().m_Rect = CRect(1, 2, 3, 4);
    CQVTPVisualInfo::XElementText* pText = new CQVTPVisualInfo::XElementText;
    pText->m_strText = L"\x00C4rger \x20AC";
    info.GetContainer().m_arElements.Add(pText);
    CQVTPVisualInfoWriter writer(info);
    ASSERT_TRUE(writer.Write(folder.File(_T("utf8.xml"))));
    const std::string bytes = ReadBytes(folder.File(_T("utf8.xml")));
    EXPECT_EQ(bytes.compare(0, sizeof(kDeclaration) - 1, kDeclaration), 0);
    EXPECT_NE(bytes.find("<RECT>1, 2, 3, 4</RECT>"), std::string::npos);
    EXPECT_NE(bytes.find("<DATA_VALUE>\xC3\x84rger \xE2\x82\xAC</DATA_VALUE>"), std::string::npos);

    // Read back from the file: the text is whole again.
    CQVTPVisualInfo back;
    CQVTPVisualInfoLoader loader(back);
    ASSERT_TRUE(loader.ReadFromFile(folder.File(_T("utf8.xml"))));
    ASSERT_EQ(back.GetContainer().m_arElements.GetSize(), 1);
    CQVTPVisualInfo::XElementText* pBack = dynamic_cast<CQVTPVisualInfo::XElementText*>(back.GetContainer().m_arElements[0]);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->m_strText, L"\x00C4rger \x20AC");
}

// Long descriptions of texts of characters of every UTF-8 length, each at every place against
// the others (a few ASCII letters before the texts shift them), saved and compared with their
// UTF-8 bytes written out by hand: texts of mostly four- and three-byte characters and texts
// of mostly ASCII with four-byte characters among it.
TEST(DescriptionDocument, LongSavedTextsAreUtf8Throughout)
{
    struct Case
    {
        const wchar_t* pattern;
        const char* bytes;
        int repeats; // within a text's longest
    } cases[] = {
        {L"\xD83D\xDE00\x20AC", "\xF0\x9F\x98\x80\xE2\x82\xAC", 1300},
        {L"\xD83D\xDE00" L"abcd", "\xF0\x9F\x98\x80" "abcd", 650},
        {L"x\x00E4\x20AC", "x\xC3\xA4\xE2\x82\xAC", 1300},
    };
    enum { Texts = 12 };
    CScratchFolder folder;
    CFormatOutput format(TRUE);
    for (const Case& c : cases)
        for (int nShift = 0; nShift < 6; nShift++)
        {
            CString strText(L'a', nShift);
            std::string expected = "<DATA_VALUE>" + std::string(nShift, 'a');
            for (int i = 0; i < c.repeats; i++)
            {
                strText += c.pattern;
                expected += c.bytes;
            }
            expected += "</DATA_VALUE>";
            CQVTPVisualInfo info;
            for (int i = 0; i < Texts; i++)
            {
                CQVTPVisualInfo::XElementText* pText = new CQVTPVisualInfo::XElementText;
                pText->m_strText = strText;
                info.GetContainer().m_arElements.Add(pText);
            }
            CQVTPVisualInfoWriter writer(info);
            ASSERT_TRUE(writer.Write(folder.File(_T("long.xml"))));
            const std::string bytes = ReadBytes(folder.File(_T("long.xml")));
            EXPECT_EQ(bytes.compare(0, sizeof(kDeclaration) - 1, kDeclaration), 0);
            size_t nAt = 0;
            for (int i = 0; i < Texts; i++, nAt += expected.size())
            {
                nAt = bytes.find(expected, nAt);
                ASSERT_NE(nAt, std::string::npos) << c.bytes << " shifted by " << nShift << ", text " << i;
            }
            EXPECT_EQ(bytes.compare(bytes.size() - 19, 19, "\r\n</QVTP_CONTAINER>"), 0);

            CQVTPVisualInfo back;
            CQVTPVisualInfoLoader loader(back);
            ASSERT_TRUE(loader.ReadFromFile(folder.File(_T("long.xml"))));
            ASSERT_EQ(back.GetContainer().m_arElements.GetSize(), Texts);
            for (int i = 0; i < Texts; i++)
            {
                CQVTPVisualInfo::XElementText* pBack =
                    dynamic_cast<CQVTPVisualInfo::XElementText*>(back.GetContainer().m_arElements[i]);
                ASSERT_NE(pBack, nullptr);
                EXPECT_TRUE(pBack->m_strText == strText) << c.bytes << " shifted by " << nShift << ", text " << i;
            }
        }
}

TEST(DescriptionDocument, LoaderSources)
{
    CScratchFolder folder;
    const std::string body = "<QVTP_CONTAINER><HEADER><VERSION>7</VERSION></HEADER><CONTAINER>"
                             "<RECT>10, 20, 110, 220</RECT><DYNAMIC_OBJECTS_ON_TOP>FALSE</DYNAMIC_OBJECTS_ON_TOP>"
                             "</CONTAINER></QVTP_CONTAINER>";
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plain", std::string(kDeclaration) + body},
        {"byte-order mark", "\xEF\xBB\xBF" + std::string(kDeclaration) + "\r\n" + body},
        {"text around the root", "leading words " + body + " trailing words"},
    };
    for (const Case& c : cases)
    {
        WriteBytes(folder.File(_T("in.xml")), c.bytes);
        CQVTPVisualInfo info;
        CQVTPVisualInfoLoader loader(info);
        EXPECT_TRUE(loader.ReadFromFile(folder.File(_T("in.xml")))) << c.name;
        EXPECT_EQ(info.GetVersion(), 7u) << c.name; // stored, never compared
        EXPECT_EQ(info.GetContainer().m_Rect, CRect(10, 20, 110, 220)) << c.name;
        EXPECT_FALSE(info.GetContainer().m_bDrawDynamicObjectsOnTop) << c.name;
    }
}

// A long file is decoded whole wherever its reading cuts it: characters of two, three and
// four bytes and broken ones at every place, moved a byte at a time; and a file whose first
// tens of kilobytes hold no ASCII byte at all.
TEST(DescriptionDocument, LongFilesAreDecodedWhole)
{
    CScratchFolder folder;
    CFormatOutput format(FALSE);
    std::string run;
    std::wstring wrun;
    for (int i = 0; i < 30; i++)
    {
        run += "\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80";
        wrun += L"\x00C4\x20AC\xD83D\xDE00";
    }
    // A start of three bytes cut short, as the platform decodes it.
    const char kBroken[] = "\xE2\x82";
    WCHAR szBroken[4] = {};
    const int cchBroken = ::MultiByteToWideChar(CP_UTF8, 0, kBroken, 2, szBroken, 4);
    ASSERT_GT(cchBroken, 0);
    const std::wstring wbroken(szBroken, cchBroken);

    const int nElements = 600; // about 200 KB
    CQVTPVisualInfo source;
    for (int i = 0; i < nElements; i++)
    {
        CQVTPVisualInfo::XElementText* pText = new CQVTPVisualInfo::XElementText;
        pText->m_strText.Format(L"@%d@", i);
        source.GetContainer().m_arElements.Add(pText);
    }
    CQVTPVisualInfoWriter writer(source);
    ASSERT_TRUE(writer.Write(folder.File(_T("long.xml"))));
    const std::string written = ReadBytes(folder.File(_T("long.xml")));
    std::string bytes;
    size_t nFrom = 0;
    for (int i = 0; i < nElements; i++)
    {
        const std::string placeholder = "@" + std::to_string(i) + "@";
        const size_t nAt = written.find(placeholder, nFrom);
        ASSERT_NE(nAt, std::string::npos) << i;
        bytes += written.substr(nFrom, nAt - nFrom) + "x" + run + (i % 2 ? kBroken : "") + "y";
        nFrom = nAt + placeholder.size();
    }
    bytes += written.substr(nFrom);
    ASSERT_GT(bytes.size(), 3u * 65536u);

    for (int nShift = 0; nShift < 9; nShift++)
    {
        WriteBytes(folder.File(_T("long.xml")), std::string(nShift, ' ') + bytes);
        CQVTPVisualInfo info;
        CQVTPVisualInfoLoader loader(info);
        ASSERT_TRUE(loader.ReadFromFile(folder.File(_T("long.xml")))) << nShift;
        ASSERT_EQ(info.GetContainer().m_arElements.GetSize(), nElements) << nShift;
        for (int i = 0; i < nElements; i++)
        {
            const CQVTPVisualInfo::XElementText* pText =
                dynamic_cast<const CQVTPVisualInfo::XElementText*>(info.GetContainer().m_arElements[i]);
            ASSERT_NE(pText, nullptr);
            const std::wstring expected = L"x" + wrun + (i % 2 ? wbroken : L"") + L"y";
            ASSERT_EQ(std::wstring(pText->m_strText.GetString()), expected) << "shift " << nShift << ", element " << i;
        }
    }

    // Words before the root with no ASCII byte in 66 000 bytes.
    std::string euros;
    for (int i = 0; i < 22000; i++)
        euros += "\xE2\x82\xAC";
    WriteBytes(folder.File(_T("euros.xml")),
               euros + "<QVTP_CONTAINER><HEADER><VERSION>7</VERSION></HEADER><CONTAINER>"
                       "<RECT>10, 20, 110, 220</RECT></CONTAINER></QVTP_CONTAINER>");
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    EXPECT_TRUE(loader.ReadFromFile(folder.File(_T("euros.xml"))));
    EXPECT_EQ(info.GetVersion(), 7u);
    EXPECT_EQ(info.GetContainer().m_Rect, CRect(10, 20, 110, 220));
}

TEST(DescriptionDocument, LoaderFailures)
{
    CScratchFolder folder;
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"only a byte-order mark", "\xEF\xBB\xBF"},
        {"one character", "x"},
        {"no root", "<HEADER><VERSION>1</VERSION></HEADER><CONTAINER><RECT>1, 1, 5, 5</RECT></CONTAINER>"},
        {"no header", "<QVTP_CONTAINER><CONTAINER><RECT>1, 1, 5, 5</RECT></CONTAINER></QVTP_CONTAINER>"},
    };
    for (const Case& c : cases)
    {
        WriteBytes(folder.File(_T("bad.xml")), c.bytes);
        CQVTPVisualInfo info;
        CQVTPVisualInfoLoader loader(info);
        EXPECT_FALSE(loader.ReadFromFile(folder.File(_T("bad.xml")))) << c.name;
        EXPECT_EQ(info.GetContainer().m_Rect, CRect(0, 0, 0, 0)) << c.name; // the container was not read
    }
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    EXPECT_FALSE(loader.ReadFromFile(folder.File(_T("missing.xml"))));
    EXPECT_FALSE(loader.ReadFromFile(NULL));
    EXPECT_FALSE(loader.ReadFromBuffer(NULL));
    EXPECT_FALSE(loader.ReadFromResource((LPCTSTR)NULL));
    EXPECT_FALSE(loader.ReadFromResource(_T("NO_SUCH_DESCRIPTION")));
    // A root with a header but no container reads as an empty description.
    EXPECT_TRUE(loader.ReadFromBuffer(_T("<QVTP_CONTAINER><HEADER></HEADER></QVTP_CONTAINER>")));
    EXPECT_EQ(info.GetVersion(), 1u);
}

TEST(DescriptionDocument, LoaderResources)
{
    // 501 holds a description that starts with a byte-order mark; "EMPTY_DESCRIPTION" only
    // the mark.
    struct Case
    {
        const char* name;
        UINT nID;
        BOOL bExpected;
    } cases[] = {{"by number", 501, TRUE}, {"only the low 16 bits count", 501 + 0x10000, TRUE}, {"missing", 502, FALSE}};
    for (const Case& c : cases)
    {
        CQVTPVisualInfo info;
        CQVTPVisualInfoLoader loader(info);
        EXPECT_EQ(loader.ReadFromResource(c.nID), c.bExpected) << c.name;
        EXPECT_EQ(info.GetContainer().m_Rect, c.bExpected ? CRect(5, 6, 305, 206) : CRect(0, 0, 0, 0)) << c.name;
    }
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    EXPECT_FALSE(loader.ReadFromResource(_T("EMPTY_DESCRIPTION")));
    EXPECT_TRUE(loader.ReadFromResource(_T("NAMED_DESCRIPTION")));
    EXPECT_EQ(loader.GetInstance(), ::GetModuleHandle(NULL));
    EXPECT_EQ(info.GetContainer().m_Rect, CRect(5, 6, 305, 206));
}

TEST(DescriptionDocument, WriterKeepsTheOldFileOnFailure)
{
    CScratchFolder folder;
    const CString strFile = folder.File(_T("old.xml"));
    const std::string old = "<QVTP_CONTAINER>old</QVTP_CONTAINER>";

    // A read-only target: one notification with the path, FALSE, the file unchanged.
    WriteBytes(strFile, old);
    ::SetFileAttributes(strFile, FILE_ATTRIBUTE_READONLY);
    CQVTPVisualInfo info;
    CCountingWriter writer(info);
    EXPECT_FALSE(writer.Write(strFile));
    ASSERT_EQ(writer.m_arNotified.GetSize(), 1);
    EXPECT_EQ(writer.m_arNotified[0], strFile);
    EXPECT_EQ(ReadBytes(strFile), old);
    ::SetFileAttributes(strFile, FILE_ATTRIBUTE_NORMAL);

    // A write that fails half way: the old file stays, no temporary file is left behind.
    CFailingWriter failing;
    EXPECT_FALSE(failing.Save(strFile));
    EXPECT_EQ(ReadBytes(strFile), old);
    EXPECT_EQ(folder.Listing(), _T("old.xml"));

    // The base writer writes nothing and fails: the old file stays too.
    CFileWriter base;
    EXPECT_FALSE(base.Save(strFile));
    EXPECT_EQ(ReadBytes(strFile), old);

    // A folder that does not exist, an empty path.
    EXPECT_FALSE(writer.Write(folder.File(_T("no folder\\new.xml"))));
    EXPECT_FALSE(writer.Write(CString()));
    EXPECT_EQ(writer.m_arNotified.GetSize(), 1);

    // After the mend of the attribute the same writer replaces the file.
    EXPECT_TRUE(writer.Write(strFile));
    EXPECT_EQ(ReadBytes(strFile).compare(0, sizeof(kDeclaration) - 1, kDeclaration), 0);
    EXPECT_EQ(folder.Listing(), _T("old.xml"));
}

TEST(DescriptionDocument, FileWriters)
{
    CScratchFolder folder;
    CStringArray two;
    two.Add(_T("first"));
    two.Add(_T("second"));
    CStringArray none;
    struct Case
    {
        const char* name;
        CFileWriter* pWriter;
        std::string expected;
    };
    CFileWriterText textTwo(two), textNone(none);
    CFileWriterBinary binNull(NULL, 5), binZero((const BYTE*)"abc", 0), binAbc((const BYTE*)"a\nb", 3);
    Case cases[] = {
        {"two lines, text mode", &textTwo, "first\r\nsecond"},
        {"no lines", &textNone, ""},
        {"null bytes", &binNull, ""},
        {"size 0", &binZero, ""},
        {"bytes as they are", &binAbc, "a\nb"},
    };
    for (const Case& c : cases)
    {
        const CString strFile = folder.File(_T("out.txt"));
        EXPECT_TRUE(c.pWriter->Save(strFile)) << c.name;
        EXPECT_EQ(ReadBytes(strFile), c.expected) << c.name;
    }
    EXPECT_EQ(textTwo.GetOpenFlags(), 0x1012u);
    EXPECT_EQ(binAbc.GetOpenFlags(), 0x9012u);
}

TEST(DescriptionRecords, Identifier)
{
    CFormatOutput format(FALSE);
    struct Case
    {
        const wchar_t* name;
        UINT nValue;
        const wchar_t* text;
    } cases[] = {
        {L"", 0, L""},
        {L"Walze", 0, L"<NAME>Walze</NAME>"},
        {L"", 4000000000u, L"<VALUE>4000000000</VALUE>"},
        {L"A", 7, L"<NAME>A</NAME><VALUE>7</VALUE>"},
    };
    for (const Case& c : cases)
    {
        CQVTPBaseInfo::XID id;
        id.m_Name = c.name;
        id.m_Value = c.nValue;
        CString str;
        id.Write(str);
        EXPECT_EQ(str, c.text);
        CQVTPBaseInfo::XID back;
        EXPECT_EQ(back.Read(str), !id.IsEmpty()) << str.GetString();
        EXPECT_EQ(back.m_Name, c.name);
        EXPECT_EQ(back.m_Value, c.nValue);
    }
}

TEST(DescriptionRecords, ElementFields)
{
    struct Case
    {
        const wchar_t* text;
        BOOL bVisible;
    } cases[] = {{L"<VISIBLE>true</VISIBLE>", TRUE}, {L"<VISIBLE></VISIBLE>", TRUE}, {L"<VISIBLE>yes</VISIBLE>", FALSE},
                 {L"<VISIBLE>FALSE</VISIBLE>", FALSE}, {L"", TRUE}};
    for (const Case& c : cases)
    {
        CQVTPVisualInfo::XElement element(_T("Probe"));
        element.Read(c.text);
        EXPECT_EQ(element.m_bIsVisible, c.bVisible) << c.text;
    }

    CFormatOutput format(FALSE);
    CQVTPVisualInfo::XElement element(_T("Probe"));
    element.m_ID.m_Name = _T("Gauge 1");
    element.m_ID.m_Value = 12;
    element.m_Rect = CRect(-5, 0, 40, 30);
    element.m_bAutoDestroy = FALSE;
    CString str;
    element.Write(str);
    EXPECT_EQ(str, L"<ELEMENT_NAME>Probe</ELEMENT_NAME><ID><NAME>Gauge 1</NAME><VALUE>12</VALUE></ID>"
                   L"<RECT>-5, 0, 40, 30</RECT><AUTO_DESTROY>FALSE</AUTO_DESTROY>");
    CQVTPVisualInfo::XElement back(_T("Probe"));
    EXPECT_TRUE(back.Read(str));
    EXPECT_EQ(back.m_ID.m_Name, _T("Gauge 1"));
    EXPECT_EQ(back.m_ID.m_Value, 12u);
    EXPECT_EQ(back.m_Rect, CRect(-5, 0, 40, 30));
    EXPECT_TRUE(back.m_bIsVisible);
    EXPECT_FALSE(back.m_bAutoDestroy);

    // A new element writes its type name only.
    CQVTPVisualInfo::XElement fresh(_T("Probe"));
    CString strFresh;
    fresh.Write(strFresh);
    EXPECT_EQ(strFresh, L"<ELEMENT_NAME>Probe</ELEMENT_NAME>");
}

TEST(DescriptionRecords, DataAndImage)
{
    CFormatOutput format(FALSE);
    CQVTPVisualInfo::XData zero(_T("PointerCircular"));
    CString str;
    zero.Write(str);
    EXPECT_EQ(str, L"<DATA_NAME>PointerCircular</DATA_NAME>");
    CQVTPVisualInfo::XData back(_T("PointerCircular"));
    back.m_dblValue = 3.0;
    back.Read(L"<DATA_NAME>Other</DATA_NAME><DATA_VALUE>42.5</DATA_VALUE>");
    EXPECT_EQ(back.m_dblValue, 42.5);
    EXPECT_EQ(back.GetName(), _T("PointerCircular")); // the class fixes the name

    CQVTPVisualInfo::XImage image;
    image.m_ID.m_Value = 310;
    image.m_strType = _T("PNG");
    image.m_sizeIcon = CSize(16, 15);
    image.m_bAlphaIcon = TRUE;
    image.m_dblLightRatio = 1.5;
    image.m_clrTheme = CQVTPColor(1.0, 0.0, 0.0, 1.0);
    image.m_sizeDest = CQVTPSize(32.0, 24.0);
    CString strImage;
    image.Write(strImage);
    EXPECT_EQ(strImage, L"<RESOURCE_ID><VALUE>310</VALUE></RESOURCE_ID><RESOURCE_TYPE>PNG</RESOURCE_TYPE>"
                        L"<ICON_SIZE>16, 15</ICON_SIZE><ALPHA_ICON>TRUE</ALPHA_ICON><LIGHT_RATIO>1.500000</LIGHT_RATIO>"
                        L"<COLOR_THEME>255, 0, 0</COLOR_THEME><SIZE_DEST>32.000000, 24.000000</SIZE_DEST>");
    CQVTPVisualInfo::XImage imageBack;
    imageBack.Read(strImage);
    EXPECT_EQ(imageBack.m_ID.m_Value, 310u);
    EXPECT_EQ(imageBack.m_strType, _T("PNG"));
    EXPECT_EQ(imageBack.m_sizeIcon, CSize(16, 15));
    EXPECT_TRUE(imageBack.m_bAlphaIcon);
    EXPECT_FALSE(imageBack.m_bMapTo3D);
    EXPECT_EQ(imageBack.m_dblLightRatio, 1.5);
    EXPECT_EQ(imageBack.m_clrTheme, CQVTPColor(1.0, 0.0, 0.0, 1.0));
    EXPECT_EQ(imageBack.m_sizeDest, CQVTPSize(32.0, 24.0));

    // A path alone: the light ratio stays 1.
    CQVTPVisualInfo::XImage pathOnly;
    pathOnly.Read(L"<PATH>a&amp;b.png</PATH>");
    EXPECT_EQ(pathOnly.m_strPath, _T("a&b.png"));
    EXPECT_EQ(pathOnly.m_dblLightRatio, 1.0);
}

TEST(DescriptionRecords, ContainerReadsItsOwnFieldsOnly)
{
    // The element list stands before the container's own RECT and holds a RECT and a
    // VISIBLE of its own; an element of an unknown type is dropped.
    const CString strText =
        L"<ELEMENTS><ELEMENT><ELEMENT_NAME>NoSuchType</ELEMENT_NAME><RECT>1, 2, 3, 4</RECT>"
        L"<DYNAMIC_OBJECTS_ON_TOP>FALSE</DYNAMIC_OBJECTS_ON_TOP></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>circulargauge</ELEMENT_NAME></ELEMENT><ELEMENT></ELEMENT></ELEMENTS>"
        L"<FILL_BRUSH><COLOR>0, 0, 255</COLOR></FILL_BRUSH>";
    CQVTPVisualInfo::XContainer container;
    EXPECT_TRUE(container.Read(strText));
    EXPECT_EQ(container.m_arElements.GetSize(), 0);
    EXPECT_EQ(container.m_Rect, CRect(0, 0, 0, 0));
    EXPECT_TRUE(container.m_bDrawDynamicObjectsOnTop);
    EXPECT_EQ(container.m_brFill.GetColor(), CQVTPColor(0.0, 0.0, 1.0, 1.0));
    EXPECT_TRUE(container.m_brOutline.IsEmpty());

    EXPECT_TRUE(container.Read(strText + L"<RECT>7, 8, 9, 10</RECT>"));
    EXPECT_EQ(container.m_Rect, CRect(7, 8, 9, 10));
}

TEST(DescriptionRecords, ElementsKeepTheirTextOrderAndEveryReadAdds)
{
    // A known type, an unknown one, and the short name of the diagram shape.
    const CString strText = L"<QVTP_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER><ELEMENTS>"
                            L"<ELEMENT><ELEMENT_NAME>Knob</ELEMENT_NAME></ELEMENT>"
                            L"<ELEMENT><ELEMENT_NAME>Dial</ELEMENT_NAME></ELEMENT>"
                            L"<ELEMENT><ELEMENT_NAME>Shape</ELEMENT_NAME></ELEMENT>"
                            L"</ELEMENTS></CONTAINER></QVTP_CONTAINER>";
    CQVTPVisualInfo info;
    CQVTPVisualInfoLoader loader(info);
    ASSERT_TRUE(loader.ReadFromBuffer(strText));
    const CQVTPVisualInfo::XArrayElement& elements = info.GetContainer().m_arElements;
    ASSERT_EQ(elements.GetSize(), 2);
    EXPECT_EQ(elements[0]->GetElementName(), CString(L"Knob"));
    EXPECT_EQ(elements[1]->GetElementName(), CString(L"DiagramShape"));

    // The shape is written under its full name.
    CString strWritten;
    info.Write(strWritten);
    EXPECT_GE(strWritten.Find(L"<ELEMENT_NAME>DiagramShape</ELEMENT_NAME>"), 0);
    EXPECT_LT(strWritten.Find(L"<ELEMENT_NAME>Shape</ELEMENT_NAME>"), 0);

    // A second read into the same description adds its records after the first ones.
    ASSERT_TRUE(loader.ReadFromBuffer(strText));
    ASSERT_EQ(elements.GetSize(), 4);
    EXPECT_EQ(elements[2]->GetElementName(), CString(L"Knob"));
    EXPECT_EQ(elements[3]->GetElementName(), CString(L"DiagramShape"));
}
