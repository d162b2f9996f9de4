/* The code part of the resource-only style modules the Carbon tests load. */
int qvtp_style_module_stub(void)
{
    return 0;
}
