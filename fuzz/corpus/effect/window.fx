/*
Translucent window: texture times vertex colour, blended over the frame.
*/
texture tex0;

technique Main
{
  pass P0
  {
    Texture[0] = <tex0>;
    CullMode = None;
    ZEnable = False;
    ZWriteEnable = False;
    AlphaTestEnable = False;
    AlphaBlendEnable = True;
    SrcBlend = SrcAlpha;
    DestBlend = InvSrcAlpha;
    ColorOp[0] = Modulate;
    ColorArg1[0] = Texture;
    ColorArg2[0] = Diffuse;
    AlphaOp[0] = Modulate;
    AlphaArg1[0] = Texture;
    AlphaArg2[0] = Diffuse;
    ColorOp[1] = Disable;
    AlphaOp[1] = Disable;
    MinFilter[0] = Linear;
    MagFilter[0] = Linear;
    MipFilter[0] = None;
    AddressU[0] = Clamp;
    AddressV[0] = Clamp;
  }
}
