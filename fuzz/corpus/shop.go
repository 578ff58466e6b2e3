package models

import (
	"time"

	"gorm.io/gorm"
)

// Product is sold in the shop.
type Product struct {
	gorm.Model
	Code      string    `gorm:"type:varchar(20);uniqueIndex" json:"code" ui:"label=Code"`
	Price     float64   `json:"price"ui:"label=Price"`
	InStock   bool      `json:"in_stock" ui:"label=In stock"`
	Tags      []Tag     `json:"tags" ui:"label=Tags,data=tag,field=[name;color]"`
	CreatedAt time.Time `json:"created_at" ui:"hidden"`
}

type Tag struct {
	ID    uint   `json:"id" ui:"hidden"`
	Name  string `json:"name" ui:"label=Name"`
	Color string `json:"color" ui:"label=Colour, readonly"`
}

type OrderItem struct {
	ID        uint    `ui:"hidden"`
	ProductID uint    `ui:"label=Product,data=product,field=[code]"`
	Quantity  int     `ui:"LABEL = Quantity"`
	Discount  float32 `ui:"label=Discount,"`
}

type Order struct {
	ID    uint        `ui:"hidden"`
	Items []OrderItem `ui:"label=Items,data=orderitem,field=[productid;quantity]"`
	Note  string      `ui:""`
}
