texture tex0; texture tex1;
technique A { pass { Fog = 1; } }
technique B { pass P { Texture[1] = <tex1>; ColorOp[1] = Add; AlphaRef = 0x80; } pass { } }
