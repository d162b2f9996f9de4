/*
 * Gives the archive test classes their run-time class records and Serialize bodies, which branch
 * on the archive's direction; a pair also deletes its two objects.
 */
#include "archive_test_classes.h"

int CArcShape::s_nLiving = 0;

IMPLEMENT_SERIAL(CArcShape, CObject, 1)
IMPLEMENT_SERIAL(CArcCircle, CArcShape, 1)
IMPLEMENT_SERIAL(CArcLabel, CObject, 1)
IMPLEMENT_SERIAL(CArcVersioned, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CArcNode, CObject, 1)
IMPLEMENT_SERIAL(CArcPair, CObject, 1)
IMPLEMENT_DYNCREATE(CArcDynamic, CObject)

void CArcShape::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_n;
    else
        ar >> m_n;
}

void CArcLabel::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

void CArcVersioned::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
    {
        m_nSchemaSeen = ar.GetObjectSchema();
        // The schema is handed out once per object, so this second call answers -1, as the tests
        // expect.
        m_nSchemaSeenAgain = ar.GetObjectSchema();
    }
}

void CArcNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_pOther;
    else
        ar >> m_pOther;
}

CArcPair::~CArcPair()
{
    // Deleting null does nothing, so a pair whose load stopped halfway can still be destroyed.
    delete m_pFirst;
    delete m_pSecond;
}

void CArcPair::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_pFirst << m_pSecond;
    else
        ar >> m_pFirst >> m_pSecond;
}
