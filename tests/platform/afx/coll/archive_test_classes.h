// Serializable classes of the archive tests.
#ifndef VORNA_TESTS_PLATFORM_AFX_COLL_ARCHIVE_TEST_CLASSES_H
#define VORNA_TESTS_PLATFORM_AFX_COLL_ARCHIVE_TEST_CLASSES_H

#include "afx.h"

// An int payload; counts living instances to show what a load created or freed.
class CArcShape : public CObject
{
    DECLARE_SERIAL(CArcShape)
public:
    CArcShape() { ++s_nLiving; }
    explicit CArcShape(int n) : m_n(n) { ++s_nLiving; }
    ~CArcShape() override { --s_nLiving; }
    void Serialize(CArchive& ar) override;

    int m_n = 0;
    static int s_nLiving;
};

class CArcCircle : public CArcShape
{
    DECLARE_SERIAL(CArcCircle)
public:
    CArcCircle() = default;
    explicit CArcCircle(int n) : CArcShape(n) {}
};

// Unrelated to CArcShape.
class CArcLabel : public CObject
{
    DECLARE_SERIAL(CArcLabel)
public:
    void Serialize(CArchive& ar) override;
    CString m_text;
};

// Versionable, schema 2; remembers the schema its Serialize saw.
class CArcVersioned : public CObject
{
    DECLARE_SERIAL(CArcVersioned)
public:
    void Serialize(CArchive& ar) override;
    UINT m_nSchemaSeen = 0;
    UINT m_nSchemaSeenAgain = 0;
};

// Refers to another object (itself, a parent...).
class CArcNode : public CObject
{
    DECLARE_SERIAL(CArcNode)
public:
    void Serialize(CArchive& ar) override;
    CObject* m_pOther = nullptr;
};

// Owns two objects read one after the other.
class CArcPair : public CObject
{
    DECLARE_SERIAL(CArcPair)
public:
    ~CArcPair() override;
    void Serialize(CArchive& ar) override;
    CObject* m_pFirst = nullptr;
    CObject* m_pSecond = nullptr;
};

// Dynamically creatable but not serializable.
class CArcDynamic : public CObject
{
    DECLARE_DYNCREATE(CArcDynamic)
};

#endif  // VORNA_TESTS_PLATFORM_AFX_COLL_ARCHIVE_TEST_CLASSES_H
