le,la,les,un,une,des
"du, de",au,aux,et
