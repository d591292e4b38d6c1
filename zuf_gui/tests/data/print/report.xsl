<?xml version="1.0" encoding="UTF-8"?>
<!-- The test report: two A4 pages with Chinese and Latin text in the
     families the report templates use, table borders, a shaded row, two
     pictures (one whose file name needs an escape), an absolutely placed
     block (a translated group), a rule line and a family the processor does
     not know. "picdir" is the picture folder as a file:/// reference ending
     in "/". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:fo="http://www.w3.org/1999/XSL/Format">
  <xsl:param name="picdir" select="'file:///tmp/'"/>
  <xsl:template match="/report">
    <fo:root>
      <fo:layout-master-set>
        <fo:simple-page-master master-name="A4" page-width="210mm" page-height="297mm" margin="15mm">
          <fo:region-body/>
        </fo:simple-page-master>
      </fo:layout-master-set>
      <fo:page-sequence master-reference="A4">
        <fo:flow flow-name="xsl-region-body" font-family="Myriad Pro" font-size="10pt">
          <fo:block font-family="微软雅黑" font-size="18pt" text-align="center" space-after="6mm">
            <xsl:value-of select="title"/>
          </fo:block>
          <fo:block border-bottom="1pt solid black" space-after="4mm">
            Name: <xsl:value-of select="patient/@name"/>   ID: <xsl:value-of select="patient/@id"/>
            Age: <xsl:value-of select="patient/@age"/>
          </fo:block>
          <fo:table table-layout="fixed" width="150mm" border="1pt solid black">
            <fo:table-column column-width="80mm"/>
            <fo:table-column column-width="40mm"/>
            <fo:table-column column-width="30mm"/>
            <fo:table-body>
              <xsl:for-each select="findings/row">
                <fo:table-row>
                  <xsl:if test="position() = 2">
                    <xsl:attribute name="background-color">#E0F0FF</xsl:attribute>
                  </xsl:if>
                  <fo:table-cell border="1pt solid black" padding="1mm">
                    <fo:block font-family="微软雅黑"><xsl:value-of select="@item"/></fo:block>
                  </fo:table-cell>
                  <fo:table-cell border="1pt solid black" padding="1mm">
                    <fo:block><xsl:value-of select="@value"/></fo:block>
                  </fo:table-cell>
                  <fo:table-cell border="1pt solid black" padding="1mm">
                    <fo:block><xsl:value-of select="@unit"/></fo:block>
                  </fo:table-cell>
                </fo:table-row>
              </xsl:for-each>
            </fo:table-body>
          </fo:table>
          <fo:block space-before="5mm">
            <xsl:for-each select="pictures/picture">
              <fo:external-graphic src="url('{$picdir}{@src}')" content-width="60mm" padding-right="4mm"/>
            </xsl:for-each>
          </fo:block>
          <fo:block space-before="4mm" font-family="微软雅黑"><xsl:value-of select="comment"/></fo:block>
          <fo:block-container absolute-position="absolute" top="240mm" left="100mm" width="70mm" height="20mm">
            <fo:block font-family="Times" font-size="9pt">Signed: Dr. Li
              <fo:leader leader-pattern="rule" leader-length="30mm" rule-thickness="0.5pt"/>
            </fo:block>
          </fo:block-container>
          <fo:block id="conclusion" break-before="page" font-family="Times" font-size="12pt">Conclusion</fo:block>
          <fo:block font-family="微软雅黑"><xsl:value-of select="conclusion"/></fo:block>
          <fo:block font-family="Unknown Family" space-before="3mm">Printed with the fallback face.</fo:block>
          <fo:block font-family="sans-serif" font-size="8pt" space-before="3mm">Page two of the test report.</fo:block>
        </fo:flow>
      </fo:page-sequence>
    </fo:root>
  </xsl:template>
</xsl:stylesheet>
